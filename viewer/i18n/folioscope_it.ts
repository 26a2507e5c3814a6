<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Folioscope</name>
    <message>
        <source>Pdf Reader</source>
        <translation>Pdf Reader</translation>
    </message>
    <message>
        <source>Sono presenti firme sul documento</source>
        <translation>Sono presenti firme sul documento</translation>
    </message>
    <message>
        <source>Verifica firme</source>
        <translation>Verifica firme</translation>
    </message>
    <message>
        <source>Navigazione</source>
        <translation>Navigazione</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Successiva</source>
        <translation>Successiva</translation>
    </message>
    <message>
        <source>Precedente</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Ingrandisci</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Riduci</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Adatta alla finestra</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>Dimensioni originali</source>
        <translation>Dimensioni originali</translation>
    </message>
    <message>
        <source>Apertura del documento in corso...</source>
        <translation>Apertura del documento in corso...</translation>
    </message>
    <message>
        <source>Caricamento del documento in corso...</source>
        <translation>Caricamento del documento in corso...</translation>
    </message>
    <message>
        <source>Documento caricato correttamente</source>
        <translation>Documento caricato correttamente</translation>
    </message>
    <message>
        <source>Il documento ha permessi limitati o potrebbe essere protetto da password.</source>
        <translation>Il documento ha permessi limitati o potrebbe essere protetto da password.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nel controllo delle firme pre-esistenti.</source>
        <translation>Si è verificato un errore nel controllo delle firme pre-esistenti.</translation>
    </message>
    <message>
        <source>Il pdf è malformato: impossibile verificare eventuali firme presenti</source>
        <translation>Il pdf è malformato: impossibile verificare eventuali firme presenti</translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;apertura del file.</source>
        <translation>Si è verificato un errore nell&apos;apertura del file.</translation>
    </message>
    <message>
        <source>Pagina non visualizzabile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PdfPreviewDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PdfSignatureWidget</name>
    <message>
        <source>Firma PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento caricato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingrandisci..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina precedente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/ 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina successiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma tutte le pagine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona campo di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Località:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ragione:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timbro:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca un&apos;immagine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Dimensioni massime 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati certificato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Name (CN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization (O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organizational Unit (OU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titolo (T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerialNumber (SerialNumber)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati utente:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento del documento in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nel caricamento del documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento caricato correttamente</source>
        <translation type="unfinished">Documento caricato correttamente</translation>
    </message>
    <message>
        <source>Caricamento della pagina in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina caricata correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina non visualizzabile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Dettagli certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In questo riquadro saranno riportati i dettagli del certificato selezionato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppio click per aggiungere la firma</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
