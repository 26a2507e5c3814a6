<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>QObject</name>
    <message>
        <source>Per procedere alla copia inserire le credenziali di amministratore</source>
        <translation>Enter the administrator credentials to go ahead with the copy</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Updater</source>
        <translation>Updater</translation>
    </message>
    <message>
        <source>Caricamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Nascondi</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Termina</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Mi&amp;nimizza</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>&amp;Ripristina</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Avviso</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>E&apos; presente un aggiornamento non critico.
Vuoi procedere al download?</source>
        <translation>A non-critical update is available.
Do you want to download it?</translation>
    </message>
    <message>
        <source>Fine Update</source>
        <translation>Update finished</translation>
    </message>
    <message>
        <source>Terminato</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Aggiornamenti non necessari</source>
        <translation>No update needed</translation>
    </message>
    <message>
        <source>Aggiornamenti scaricati</source>
        <translation>Updates downloaded</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;operazione</source>
        <translation>An error occurred during the operation</translation>
    </message>
    <message>
        <source>E&apos; stato scaricato un aggiornamento.
Vuoi applicarlo?</source>
        <translation>An update was downloaded.
Do you want to apply it?</translation>
    </message>
    <message>
        <source>E&apos; necessario terminare i seguenti processi per continuare.
</source>
        <translation>The following processes must be ended to continue.
</translation>
    </message>
</context>
<context>
    <name>UpdaterThread</name>
    <message>
        <source>Inizializzazione</source>
        <translation>Initialising</translation>
    </message>
    <message>
        <source>Controllo versione</source>
        <translation>Checking the version</translation>
    </message>
    <message>
        <source>Controllo file pre-esistenti</source>
        <translation>Checking the existing files</translation>
    </message>
    <message>
        <source>Cancellazione file non necessari</source>
        <translation>Deleting unneeded files</translation>
    </message>
    <message>
        <source>Download aggiornamenti</source>
        <translation>Downloading updates</translation>
    </message>
    <message>
        <source>Finalizzazione</source>
        <translation>Finishing</translation>
    </message>
    <message>
        <source>Scrittura file %1 su %2 (%3%)</source>
        <translation>Writing file %1 of %2 (%3%)</translation>
    </message>
    <message>
        <source>Scrittura file batch...</source>
        <translation>Writing the batch file...</translation>
    </message>
    <message>
        <source>Scrittura header...</source>
        <translation>Writing the header...</translation>
    </message>
    <message>
        <source>Errore:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>File %1 scaricato</source>
        <translation>File %1 downloaded</translation>
    </message>
    <message>
        <source>File %1 scaricato (hash:%2)</source>
        <translation>File %1 downloaded (hash:%2)</translation>
    </message>
    <message>
        <source>Richiesta da: %1</source>
        <translation>Requested from: %1</translation>
    </message>
    <message>
        <source>Versione remota: %1</source>
        <translation>Remote version: %1</translation>
    </message>
    <message>
        <source>Versione successiva: %1</source>
        <translation>Next version: %1</translation>
    </message>
    <message>
        <source>File di configurazione non presente</source>
        <translation>Configuration file missing</translation>
    </message>
    <message>
        <source>File di configurazione errato</source>
        <translation>Wrong configuration file</translation>
    </message>
    <message>
        <source>Errore nella risposta</source>
        <translation>Error in the answer</translation>
    </message>
    <message>
        <source>Formato della risposta errato</source>
        <translation>Wrong answer format</translation>
    </message>
    <message>
        <source>File di versione errato</source>
        <translation>Wrong version file</translation>
    </message>
    <message>
        <source>Fase %1: %2</source>
        <translation>Step %1: %2</translation>
    </message>
</context>
</TS>
