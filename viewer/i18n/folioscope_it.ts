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
</TS>
