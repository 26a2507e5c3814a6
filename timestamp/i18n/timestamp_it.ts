<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>QTimestamp</name>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezionare il servizio di timestamp:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva come:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva la TSQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non effettuare la richiesta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configura...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiedi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aiuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>servizio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La cartella di destinazione non esiste.Vuoi crearla?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta completata con successo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .M7M (con documento in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .TSD (con documento in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .TST (senza documento in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato PDF (timestamp su documento PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .TSR (senza documento in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attached (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detached (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore interno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo PKCS11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stata rilevata alcuna carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non ci sono lettori collegati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati sulla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il servizio ha restituito il codice di errore %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file è protetto da password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il servizio non appartiene alle identità affidabili.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile trovare l&apos;elenco dei servizi affidabili.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore di connessione %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin non valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lunghezza pin errata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin scaduto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin bloccato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore PKCS11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessuna carta riconosciuta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile completare la richiesta
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file di output.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
