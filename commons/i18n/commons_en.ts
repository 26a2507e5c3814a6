<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ConfigureTimestampDlg</name>
    <message>
        <source>Configura servizi</source>
        <translation>Configure services</translation>
    </message>
    <message>
        <source>Nome del servizio:</source>
        <translation>Service name:</translation>
    </message>
    <message>
        <source>Indirizzo della Timestamp Authority:</source>
        <translation>Timestamp Authority address:</translation>
    </message>
    <message>
        <source>Username (opzionale):</source>
        <translation>Username (optional):</translation>
    </message>
    <message>
        <source>Password (opzionale):</source>
        <translation>Password (optional):</translation>
    </message>
    <message>
        <source>Policy Oid (opzionale):</source>
        <translation>Policy OID (optional):</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Nuovo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Le impostazioni sono state modificate.
Vuoi salvare le impostazioni correnti?</source>
        <translation>The settings have been changed.
Do you want to save the current settings?</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Il nome e l&apos;indirizzo devono essere specificati</source>
        <translation>The name and the address must be given</translation>
    </message>
    <message>
        <source>Informazione</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Servizio &apos;%1&apos; salvato correttamente</source>
        <translation>Service &apos;%1&apos; saved</translation>
    </message>
</context>
<context>
    <name>FileOpenerAbout</name>
    <message>
        <source>Licenza</source>
        <translation>Licence</translation>
    </message>
</context>
<context>
    <name>CredentialDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>CustomFileDialog</name>
    <message>
        <source>Apri</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Salva come</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Seleziona una cartella</source>
        <translation>Select a folder</translation>
    </message>
</context>
<context>
    <name>IdentitiesDialog</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non è possibile enumerare i certificati per richiesta di marca temporale firmata</source>
        <translation>The certificates for a signed time-stamp request cannot be listed</translation>
    </message>
    <message>
        <source>Caricamento dei certificati in corso...</source>
        <translation>Loading certificates...</translation>
    </message>
</context>
<context>
    <name>OTPDialog</name>
    <message>
        <source>Inserisci l&apos;OTP</source>
        <translation>Enter the OTP</translation>
    </message>
    <message>
        <source>OTP:</source>
        <translation>OTP:</translation>
    </message>
    <message>
        <source> Richiedi via SMS </source>
        <translation> Request by SMS </translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Conferma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Attendere 60 secondi per richiede un nuovo SMS</source>
        <translation>Wait 60 seconds to request a new SMS</translation>
    </message>
</context>
<context>
    <name>PinDialog</name>
    <message>
        <source>Inserimento PIN</source>
        <translation>PIN entry</translation>
    </message>
    <message>
        <source>Inserire il PIN:</source>
        <translation>Enter the PIN:</translation>
    </message>
</context>
<context>
    <name>QtInterfaceLink</name>
    <message>
        <source>Inserisci l&apos; OTP</source>
        <translation>Enter the OTP</translation>
    </message>
    <message>
        <source>OTP:</source>
        <translation>OTP:</translation>
    </message>
    <message>
        <source>Selezione contenuto</source>
        <translation>Content selection</translation>
    </message>
    <message>
        <source>Il file corrispondente alla firma detached non è stato trovato.</source>
        <translation>The file that matches the detached signature was not found.</translation>
    </message>
    <message>
        <source>Si desidera selezionarlo manualmente?</source>
        <translation>Do you want to select it manually?</translation>
    </message>
    <message>
        <source>Autenticazione proxy</source>
        <translation>Proxy authentication</translation>
    </message>
    <message>
        <source>Il proxy %1 ha richiesto le credenziali per l&apos;autenticazione</source>
        <translation>The proxy %1 asked for authentication credentials</translation>
    </message>
</context>
<context>
    <name>WaitDialog</name>
    <message>
        <source>Attendere...</source>
        <translation>Please wait...</translation>
    </message>
</context>
<context>
    <name>qdIdentities</name>
    <message>
        <source>Selezione certificato</source>
        <translation>Certificate selection</translation>
    </message>
    <message>
        <source>Seleziona un certificato per firmare la richiesta di marca temporale</source>
        <translation>Select a certificate to sign the time-stamp request</translation>
    </message>
    <message>
        <source>Inserisci PIN</source>
        <translation>Enter PIN</translation>
    </message>
</context>
</TS>
