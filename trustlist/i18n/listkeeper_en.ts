<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Listkeeper</name>
    <message>
        <source>Aggiornamento dei certificatori accreditati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile inizializzare l'applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inizializzazione dell'applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento in corso attendere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento completato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La lista dei Certificatori è già aggiornata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista dei Certificatori aggiornata correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile aggiornare la lista dei Certificatori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante la verifica della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il servizio non appartiene alle identità affidabili.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile trovare l'elenco dei servizi affidabili.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione a Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il server non risponde correttamente %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati Errati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il server non risponde correttamente %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListkeeperThread</name>
    <message>
        <source>Caricamento dati in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati ricevuti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllo dati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento lista dei certificatori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrittura dati remoti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rimozione precedente lista dei certificatori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento nuova lista dei certificatori </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E' gia' in corso l'aggiornatore dello store. Vuoi attendere il completamento delle operazioni?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
