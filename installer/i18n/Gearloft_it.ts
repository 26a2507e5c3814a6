<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>GearloftWindow</name>
    <message>
        <source>GearloftWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inizializzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrompi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inizializzazione dell&apos;applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installazione Utilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile procedere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password di root errata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrotto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento dei driver in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione dei driver del lettore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installazione del servizio HID/CCID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione dei driver HID/CCID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il lettore è ora pronto per l&apos;utilizzo (conversione CCID non effettuata)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch del lettore in modalità CCID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la conversione del lettore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;installazione del card manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il lettore è ora pronto per l&apos;utilizzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione di Mozilla Firefox in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installazione completata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gearloft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procedere alla configurazione di Mozilla Firefox per l&apos;utilizzo col dispositivo %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mozilla Firefox configurato con successo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mozilla Firefox risulta già configurato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la configurazione di Mozilla Firefox</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;La procedura avviata richiede diritti elevati per essere completata correttamente&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Immettere la password di amministratore:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password amministratore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La procedura avviata richiede diritti elevati per essere completata correttamente
Immettere la password di amministratore:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immettere la password per procedere</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
