<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Listkeeper</name>
    <message>
        <source>Aggiornamento dei certificatori accreditati</source>
        <translation>Update of the accredited certifiers</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation>The application could not be initialised</translation>
    </message>
    <message>
        <source>Inizializzazione dell&apos;applicazione</source>
        <translation>Starting the application</translation>
    </message>
    <message>
        <source>Aggiornamento in corso attendere</source>
        <translation>Updating, please wait</translation>
    </message>
    <message>
        <source>Aggiornamento completato</source>
        <translation>Update completed</translation>
    </message>
    <message>
        <source>La lista dei Certificatori è già aggiornata</source>
        <translation>The list of Certifiers is already up to date</translation>
    </message>
    <message>
        <source>Lista dei Certificatori aggiornata correttamente</source>
        <translation>List of Certifiers updated successfully</translation>
    </message>
    <message>
        <source>Non è stato possibile aggiornare la lista dei Certificatori</source>
        <translation>The list of Certifiers could not be updated</translation>
    </message>
    <message>
        <source>Errore durante la verifica della firma</source>
        <translation>Error while verifying the signature</translation>
    </message>
    <message>
        <source>Il servizio non appartiene alle identità affidabili.</source>
        <translation>The service is not among the trusted identities.</translation>
    </message>
    <message>
        <source>Impossibile trovare l&apos;elenco dei servizi affidabili.</source>
        <translation>The list of trusted services cannot be found.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione a Internet</source>
        <translation>An Internet connection error occurred</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione</source>
        <translation>A connection error occurred</translation>
    </message>
    <message>
        <source>Il server non risponde correttamente %1</source>
        <translation>The server does not answer correctly %1</translation>
    </message>
    <message>
        <source>Dati Errati</source>
        <translation>Wrong data</translation>
    </message>
    <message>
        <source>Listkeeper</source>
        <translation>Listkeeper</translation>
    </message>
    <message>
        <source>step</source>
        <translation>step</translation>
    </message>
    <message>
        <source>info</source>
        <translation>info</translation>
    </message>
</context>
<context>
    <name>ListkeeperThread</name>
    <message>
        <source>Caricamento dati in corso</source>
        <translation>Loading data</translation>
    </message>
    <message>
        <source>Dati ricevuti</source>
        <translation>Data received</translation>
    </message>
    <message>
        <source>Controllo dati</source>
        <translation>Checking data</translation>
    </message>
    <message>
        <source>Caricamento lista dei certificatori</source>
        <translation>Loading the list of certifiers</translation>
    </message>
    <message>
        <source>Scrittura dati remoti</source>
        <translation>Writing remote data</translation>
    </message>
    <message>
        <source>Rimozione precedente lista dei certificatori</source>
        <translation>Removing the previous list of certifiers</translation>
    </message>
    <message>
        <source>Caricamento nuova lista dei certificatori </source>
        <translation>Loading the new list of certifiers </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>E&apos; gia&apos; in corso l&apos;aggiornatore dello store. Vuoi attendere il completamento delle operazioni?</source>
        <translation>The store updater is already running. Do you want to wait for it to finish?</translation>
    </message>
</context>
</TS>
