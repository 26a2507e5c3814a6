<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Listkeeper</name>
    <message>
        <source>Aggiornamento dei certificatori accreditati</source>
        <translation>Aggiornamento dei certificatori accreditati</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation>Impossibile inizializzare l&apos;applicazione</translation>
    </message>
    <message>
        <source>Inizializzazione dell&apos;applicazione</source>
        <translation>Inizializzazione dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Aggiornamento in corso attendere</source>
        <translation>Aggiornamento in corso attendere</translation>
    </message>
    <message>
        <source>Aggiornamento completato</source>
        <translation>Aggiornamento completato</translation>
    </message>
    <message>
        <source>La lista dei Certificatori è già aggiornata</source>
        <translation>La lista dei Certificatori è già aggiornata</translation>
    </message>
    <message>
        <source>Lista dei Certificatori aggiornata correttamente</source>
        <translation>Lista dei Certificatori aggiornata correttamente</translation>
    </message>
    <message>
        <source>Non è stato possibile aggiornare la lista dei Certificatori</source>
        <translation>Non è stato possibile aggiornare la lista dei Certificatori</translation>
    </message>
    <message>
        <source>Errore durante la verifica della firma</source>
        <translation>Errore durante la verifica della firma</translation>
    </message>
    <message>
        <source>Il servizio non appartiene alle identità affidabili.</source>
        <translation>Il servizio non appartiene alle identità affidabili.</translation>
    </message>
    <message>
        <source>Impossibile trovare l&apos;elenco dei servizi affidabili.</source>
        <translation>Impossibile trovare l&apos;elenco dei servizi affidabili.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione a Internet</source>
        <translation>Si è verificato un errore nella connessione a Internet</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella connessione</source>
        <translation>Si è verificato un errore nella connessione</translation>
    </message>
    <message>
        <source>Il server non risponde correttamente %1</source>
        <translation>Il server non risponde correttamente %1</translation>
    </message>
    <message>
        <source>Dati Errati</source>
        <translation>Dati Errati</translation>
    </message>
    <message>
        <source>Listkeeper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListkeeperThread</name>
    <message>
        <source>Caricamento dati in corso</source>
        <translation>Caricamento dati in corso</translation>
    </message>
    <message>
        <source>Dati ricevuti</source>
        <translation>Dati ricevuti</translation>
    </message>
    <message>
        <source>Controllo dati</source>
        <translation>Controllo dati</translation>
    </message>
    <message>
        <source>Caricamento lista dei certificatori</source>
        <translation>Caricamento lista dei certificatori</translation>
    </message>
    <message>
        <source>Scrittura dati remoti</source>
        <translation>Scrittura dati remoti</translation>
    </message>
    <message>
        <source>Rimozione precedente lista dei certificatori</source>
        <translation>Rimozione precedente lista dei certificatori</translation>
    </message>
    <message>
        <source>Caricamento nuova lista dei certificatori </source>
        <translation>Caricamento nuova lista dei certificatori </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Attenzione</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>E&apos; gia&apos; in corso l&apos;aggiornatore dello store. Vuoi attendere il completamento delle operazioni?</source>
        <translation>E&apos; gia&apos; in corso l&apos;aggiornatore dello store. Vuoi attendere il completamento delle operazioni?</translation>
    </message>
</context>
</TS>
