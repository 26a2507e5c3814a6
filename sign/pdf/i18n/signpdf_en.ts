<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>PdfPreviewDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>PdfSignatureWidget</name>
    <message>
        <source>Firma PDF</source>
        <translation>PDF signature</translation>
    </message>
    <message>
        <source>Documento caricato</source>
        <translation>Document loaded</translation>
    </message>
    <message>
        <source>Ingrandisci..</source>
        <translation>Zoom..</translation>
    </message>
    <message>
        <source>Pagina precedente</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>/ 0</source>
        <translation>/ 0</translation>
    </message>
    <message>
        <source>Pagina successiva</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Firma tutte le pagine</source>
        <translation>Sign every page</translation>
    </message>
    <message>
        <source>Seleziona campo di firma</source>
        <translation>Select signature field</translation>
    </message>
    <message>
        <source>Località:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Ragione:</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>Timbro:</source>
        <translation>Stamp:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cerca un&apos;immagine...</source>
        <translation>Look for an image...</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Dimensioni massime 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Maximum file size: 2MB&lt;br/&gt;Maximum dimensions 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation>Insert date and time</translation>
    </message>
    <message>
        <source>Dati certificato:</source>
        <translation>Certificate data:</translation>
    </message>
    <message>
        <source>Common Name (CN)</source>
        <translation>Common Name (CN)</translation>
    </message>
    <message>
        <source>Organization (O)</source>
        <translation>Organization (O)</translation>
    </message>
    <message>
        <source>Organizational Unit (OU)</source>
        <translation>Organizational Unit (OU)</translation>
    </message>
    <message>
        <source>Titolo (T)</source>
        <translation>Title (T)</translation>
    </message>
    <message>
        <source>SerialNumber (SerialNumber)</source>
        <translation>SerialNumber (SerialNumber)</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation>e-mail (E)</translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation>Country (C)</translation>
    </message>
    <message>
        <source>Dati utente:</source>
        <translation>User data:</translation>
    </message>
    <message>
        <source>Chiave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Caricamento del documento in corso</source>
        <translation>Loading the document</translation>
    </message>
    <message>
        <source>Errore nel caricamento del documento</source>
        <translation>Error loading the document</translation>
    </message>
    <message>
        <source>Documento caricato correttamente</source>
        <translation>Document loaded</translation>
    </message>
    <message>
        <source>Caricamento della pagina in corso</source>
        <translation>Loading the page</translation>
    </message>
    <message>
        <source>Pagina caricata correttamente</source>
        <translation>Page loaded successfully</translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</source>
        <translation>Images (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation>The file exceeds the maximum size limits</translation>
    </message>
    <message>
        <source>Pagina non visualizzabile</source>
        <translation>The page cannot be shown</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Dettagli certificato</source>
        <translation>Certificate details</translation>
    </message>
    <message>
        <source>In questo riquadro saranno riportati i dettagli del certificato selezionato</source>
        <translation>This pane will show the details of the selected certificate</translation>
    </message>
    <message>
        <source>Doppio click per aggiungere la firma</source>
        <translation>Double-click to add the signature</translation>
    </message>
</context>
</TS>
