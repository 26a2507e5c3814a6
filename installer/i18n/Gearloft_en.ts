<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>GearloftWindow</name>
    <message>
        <source>GearloftWindow</source>
        <translation>GearloftWindow</translation>
    </message>
    <message>
        <source>Inizializzazione</source>
        <translation>Initialising</translation>
    </message>
    <message>
        <source>Interrompi</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Inizializzazione dell&apos;applicazione</source>
        <translation>Starting the application</translation>
    </message>
    <message>
        <source>Installazione Utilities</source>
        <translation>Utilities installation</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossibile procedere</source>
        <translation>Cannot go on</translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;applicazione</source>
        <translation>The application cannot start</translation>
    </message>
    <message>
        <source>Password di root errata</source>
        <translation>Wrong root password</translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation>The resources are corrupt</translation>
    </message>
    <message>
        <source>Interrotto</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Aggiornamento dei driver in corso</source>
        <translation>Updating the drivers</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione dei driver del lettore</source>
        <translation>An error occurred while installing the reader&apos;s drivers</translation>
    </message>
    <message>
        <source>Installazione del servizio HID/CCID</source>
        <translation>Installing the HID/CCID service</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione dei driver HID/CCID</source>
        <translation>An error occurred while installing the HID/CCID drivers</translation>
    </message>
    <message>
        <source>Il lettore è ora pronto per l&apos;utilizzo (conversione CCID non effettuata)</source>
        <translation>The reader is ready for use (no CCID conversion made)</translation>
    </message>
    <message>
        <source>Switch del lettore in modalità CCID</source>
        <translation>Switching the reader to CCID mode</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la conversione del lettore</source>
        <translation>An error occurred while converting the reader</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione del card manager</source>
        <translation>An error occurred while installing the card manager</translation>
    </message>
    <message>
        <source>Il lettore è ora pronto per l&apos;utilizzo</source>
        <translation>The reader is ready for use</translation>
    </message>
    <message>
        <source>Configurazione di Mozilla Firefox in corso...</source>
        <translation>Configuring Mozilla Firefox...</translation>
    </message>
    <message>
        <source>Installazione completata</source>
        <translation>Installation complete</translation>
    </message>
    <message>
        <source>Gearloft</source>
        <translation>Gearloft</translation>
    </message>
    <message>
        <source>Procedere alla configurazione di Mozilla Firefox per l&apos;utilizzo col dispositivo %1?</source>
        <translation>Configure Mozilla Firefox for use with the device %1?</translation>
    </message>
    <message>
        <source>Mozilla Firefox configurato con successo</source>
        <translation>Mozilla Firefox configured</translation>
    </message>
    <message>
        <source>Mozilla Firefox risulta già configurato</source>
        <translation>Mozilla Firefox is already configured</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la configurazione di Mozilla Firefox</source>
        <translation>An error occurred while configuring Mozilla Firefox</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;La procedura avviata richiede diritti elevati per essere completata correttamente&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Immettere la password di amministratore:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;This procedure needs elevated rights to complete&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Enter the administrator password:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Password amministratore</source>
        <translation>Administrator password</translation>
    </message>
    <message>
        <source>La procedura avviata richiede diritti elevati per essere completata correttamente
Immettere la password di amministratore:</source>
        <translation>This procedure needs elevated rights to complete
Enter the administrator password:</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Immettere la password per procedere</source>
        <translation>Enter the password to go on</translation>
    </message>
</context>
</TS>
