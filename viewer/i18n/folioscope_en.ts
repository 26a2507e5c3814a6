<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Folioscope</name>
    <message>
        <source>Pdf Reader</source>
        <translation>Pdf Reader</translation>
    </message>
    <message>
        <source>Sono presenti firme sul documento</source>
        <translation>The document contains signatures</translation>
    </message>
    <message>
        <source>Verifica firme</source>
        <translation>Verify signatures</translation>
    </message>
    <message>
        <source>Navigazione</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Successiva</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Precedente</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Ingrandisci</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Riduci</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Adatta alla finestra</source>
        <translation>Fit in window</translation>
    </message>
    <message>
        <source>Dimensioni originali</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Apertura del documento in corso...</source>
        <translation>Opening the document...</translation>
    </message>
    <message>
        <source>Caricamento del documento in corso...</source>
        <translation>Loading the document...</translation>
    </message>
    <message>
        <source>Documento caricato correttamente</source>
        <translation>Document loaded</translation>
    </message>
    <message>
        <source>Il documento ha permessi limitati o potrebbe essere protetto da password.</source>
        <translation>The document has restricted permissions or may be password protected.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nel controllo delle firme pre-esistenti.</source>
        <translation>An error occurred while checking the existing signatures.</translation>
    </message>
    <message>
        <source>Il pdf è malformato: impossibile verificare eventuali firme presenti</source>
        <translation>The PDF is malformed: its signatures cannot be checked</translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;apertura del file.</source>
        <translation>An error occurred while opening the file.</translation>
    </message>
    <message>
        <source>Pagina non visualizzabile</source>
        <translation>The page cannot be shown</translation>
    </message>
</context>
</TS>
