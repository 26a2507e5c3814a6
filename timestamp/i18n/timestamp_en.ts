<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>QTimestamp</name>
    <message>
        <source>Timestamp</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Selezionare il servizio di timestamp:</source>
        <translation>Select the time stamp service:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Salva come:</source>
        <translation>Save as:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Salva la TSQ</source>
        <translation>Save the TSQ</translation>
    </message>
    <message>
        <source>Non effettuare la richiesta</source>
        <translation>Do not send the request</translation>
    </message>
    <message>
        <source>Configura...</source>
        <translation>Configure...</translation>
    </message>
    <message>
        <source>Richiedi</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>&amp;Aiuto</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Richiesta in corso...</source>
        <translation>Requesting...</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation>The resources are corrupted</translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation>The application could not be initialised</translation>
    </message>
    <message>
        <source>servizio</source>
        <translation>service</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>La cartella di destinazione non esiste.Vuoi crearla?</source>
        <translation>The destination folder does not exist. Create it?</translation>
    </message>
    <message>
        <source>Richiesta completata con successo</source>
        <translation>Request completed successfully</translation>
    </message>
    <message>
        <source>Formato .M7M (con documento in allegato)</source>
        <translation>.M7M format (with the document attached)</translation>
    </message>
    <message>
        <source>Formato .TSD (con documento in allegato)</source>
        <translation>.TSD format (with the document attached)</translation>
    </message>
    <message>
        <source>Formato .TST (senza documento in allegato)</source>
        <translation>.TST format (without the document)</translation>
    </message>
    <message>
        <source>Formato PDF (timestamp su documento PDF)</source>
        <translation>PDF format (time stamp on the PDF document)</translation>
    </message>
    <message>
        <source>Formato .TSR (senza documento in allegato)</source>
        <translation>.TSR format (without the document)</translation>
    </message>
    <message>
        <source>Attached (*.%1)</source>
        <translation>Attached (*.%1)</translation>
    </message>
    <message>
        <source>PDF (*.%1)</source>
        <translation>PDF (*.%1)</translation>
    </message>
    <message>
        <source>Detached (*.%1)</source>
        <translation>Detached (*.%1)</translation>
    </message>
    <message>
        <source>Errore interno</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo PKCS11</source>
        <translation>The PKCS11 module could not be loaded</translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di timestamp</source>
        <translation>The time stamp module could not be loaded</translation>
    </message>
    <message>
        <source>Non è stata rilevata alcuna carta</source>
        <translation>No card was detected</translation>
    </message>
    <message>
        <source>Non ci sono lettori collegati</source>
        <translation>No reader is connected</translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati sulla carta</source>
        <translation>No certificate was found on the card</translation>
    </message>
    <message>
        <source>Il servizio ha restituito il codice di errore %1</source>
        <translation>The service returned the error code %1</translation>
    </message>
    <message>
        <source>Il file è protetto da password</source>
        <translation>The file is password-protected</translation>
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
        <source>Si è verificato un errore di connessione %1</source>
        <translation>A connection error occurred %1</translation>
    </message>
    <message>
        <source>Pin errato</source>
        <translation>Wrong PIN</translation>
    </message>
    <message>
        <source>Pin non valido</source>
        <translation>Invalid PIN</translation>
    </message>
    <message>
        <source>Lunghezza pin errata</source>
        <translation>Wrong PIN length</translation>
    </message>
    <message>
        <source>Pin scaduto</source>
        <translation>PIN expired</translation>
    </message>
    <message>
        <source>Pin bloccato</source>
        <translation>PIN locked</translation>
    </message>
    <message>
        <source>Errore PKCS11</source>
        <translation>PKCS11 error</translation>
    </message>
    <message>
        <source>Nessuna carta riconosciuta</source>
        <translation>No card recognised</translation>
    </message>
    <message>
        <source>Non è stato possibile completare la richiesta
%1</source>
        <translation>The request could not be completed
%1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file di output.</source>
        <translation>The output file could not be saved.</translation>
    </message>
</context>
</TS>
