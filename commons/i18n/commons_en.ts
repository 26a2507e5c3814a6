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
</TS>
