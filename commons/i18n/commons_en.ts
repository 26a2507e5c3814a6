<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Bootstrap</name>
    <message>
        <source>Profilo</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Non è stato possibile creare la cartella del profilo &quot;%1&quot;.
Le impostazioni di questa sessione saranno lette e salvate nella cartella personale &quot;%2&quot;.</source>
        <translation>The profile folder &quot;%1&quot; could not be created.
The settings of this session will be read from and saved in the home folder &quot;%2&quot;.</translation>
    </message>
</context>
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
    <name>FileCheck</name>
    <message>
        <source>Il file &quot;%1&quot; non può essere letto: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non esiste</source>
        <translation>The file &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è una cartella, non un file</source>
        <translation>&quot;%1&quot; is a folder, not a file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è un dispositivo, non un file</source>
        <translation>&quot;%1&quot; is a device, not a file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è una pipe, non un file</source>
        <translation>&quot;%1&quot; is a pipe, not a file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è un socket, non un file</source>
        <translation>&quot;%1&quot; is a socket, not a file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un file regolare</source>
        <translation>&quot;%1&quot; is not a regular file</translation>
    </message>
    <message>
        <source>Il nome del file &quot;%1&quot; non è in UTF-8 e il programma non può aprirlo: rinominare il file</source>
        <translation>The file name &quot;%1&quot; is not UTF-8 and the program cannot open it: rename the file</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è troppo grande (più di %2 byte)</source>
        <translation>The file &quot;%1&quot; is too large (more than %2 bytes)</translation>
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
    <message>
        <source>Verifica del certificato in corso...</source>
        <translation>Checking the certificate...</translation>
    </message>
    <message>
        <source>Il certificato selezionato risulta revocato.</source>
        <translation>The selected certificate has been revoked.</translation>
    </message>
    <message>
        <source>Il certificato selezionato risulta scaduto o non ancora valido.</source>
        <translation>The selected certificate has expired or is not yet valid.</translation>
    </message>
    <message>
        <source>Il certificato selezionato non è affidabile.</source>
        <translation>The selected certificate is not trusted.</translation>
    </message>
    <message>
        <source>Il certificato selezionato non è valido.</source>
        <translation>The selected certificate is not valid.</translation>
    </message>
    <message>
        <source>Sceglierne un altro per firmare la richiesta.</source>
        <translation>Choose another one to sign the request.</translation>
    </message>
    <message>
        <source>Usarlo comunque per firmare la richiesta?</source>
        <translation>Use it to sign the request all the same?</translation>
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
    <name>PinFlags</name>
    <message>
        <source>Esauriti i tentativi possibili. PIN bloccato!</source>
        <translation>No tries left. PIN locked!</translation>
    </message>
    <message>
        <source>Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation>Only one try is left before the PIN locks!</translation>
    </message>
    <message>
        <source>Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation>Warning: too many wrong tries may lock the PIN!</translation>
    </message>
</context>
<context>
    <name>QCertificateData</name>
    <message>
        <source>firma elettronica</source>
        <translation>electronic signatures</translation>
    </message>
    <message>
        <source>sigillo elettronico</source>
        <translation>electronic seals</translation>
    </message>
    <message>
        <source>autenticazione di siti web</source>
        <translation>website authentication</translation>
    </message>
</context>
<context>
    <name>QCertificateDlg</name>
    <message>
        <source>Certificato</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Generale</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Certificato per la firma qualificata</source>
        <translation>Certificate for qualified signatures</translation>
    </message>
    <message>
        <source>Valido dal: al:</source>
        <translation>Valid from: to:</translation>
    </message>
    <message>
        <source>Altre informazioni:</source>
        <translation>Further information:</translation>
    </message>
    <message>
        <source>Informazioni sul certificato</source>
        <translation>Certificate information</translation>
    </message>
    <message>
        <source>Rilasciato a:</source>
        <translation>Issued to:</translation>
    </message>
    <message>
        <source>Rilasciato da:</source>
        <translation>Issued by:</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Mostra:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>&lt;Tutti&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Solo campi versione 1</source>
        <translation>Version 1 fields only</translation>
    </message>
    <message>
        <source>Solo estensioni</source>
        <translation>Extensions only</translation>
    </message>
    <message>
        <source>Solo estensioni critiche</source>
        <translation>Critical extensions only</translation>
    </message>
    <message>
        <source>Solo proprietà</source>
        <translation>Properties only</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Percorso certificazione</source>
        <translation>Certification path</translation>
    </message>
    <message>
        <source>Percorso certificazione:</source>
        <translation>Certification path:</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Visualizza certificato</source>
        <translation>View certificate</translation>
    </message>
    <message>
        <source>Stato certificato:</source>
        <translation>Certificate status:</translation>
    </message>
    <message>
        <source>Esporta...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Versione</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Numero seriale</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Algoritmo di firma</source>
        <translation>Signature algorithm</translation>
    </message>
    <message>
        <source>Rilasciato da</source>
        <translation>Issued by</translation>
    </message>
    <message>
        <source>Valido da</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <source>Valido a</source>
        <translation>Valid to</translation>
    </message>
    <message>
        <source>Rilasciato a</source>
        <translation>Issued to</translation>
    </message>
    <message>
        <source>Chiave pubblica</source>
        <translation>Public key</translation>
    </message>
    <message>
        <source>Uso esteso chiave</source>
        <translation>Extended key usage</translation>
    </message>
    <message>
        <source>Subject directory attributes</source>
        <translation>Subject directory attributes</translation>
    </message>
    <message>
        <source>Basic Costraints</source>
        <translation>Basic Constraints</translation>
    </message>
    <message>
        <source>Certificate Policies</source>
        <translation>Certificate Policies</translation>
    </message>
    <message>
        <source>Uso chiave</source>
        <translation>Key usage</translation>
    </message>
    <message>
        <source>Informazioni Autorità di certificazione (CA)</source>
        <translation>Authority information access</translation>
    </message>
    <message>
        <source>Punti di distribuzione Elenco di revoche di certificati (CRL)</source>
        <translation>Certificate revocation list (CRL) distribution points</translation>
    </message>
    <message>
        <source>Identificatore chiave dell&apos;autorità</source>
        <translation>Authority key identifier</translation>
    </message>
    <message>
        <source>Identificatore chiave del soggetto</source>
        <translation>Subject key identifier</translation>
    </message>
    <message>
        <source>Nome alternativo soggetto</source>
        <translation>Subject alternative name</translation>
    </message>
    <message>
        <source>Nome alternativo autorità emittente</source>
        <translation>Issuer alternative name</translation>
    </message>
    <message>
        <source>Algoritmo di thumbprint</source>
        <translation>Thumbprint algorithm</translation>
    </message>
    <message>
        <source>Thumbprint</source>
        <translation>Thumbprint</translation>
    </message>
    <message>
        <source>Valido dal: %1 al: %2</source>
        <translation>Valid from: %1 to: %2</translation>
    </message>
    <message>
        <source>Pseudonimo: </source>
        <translation>Pseudonym: </translation>
    </message>
    <message>
        <source>Nome: </source>
        <translation>Given name: </translation>
    </message>
    <message>
        <source>Cognome: </source>
        <translation>Surname: </translation>
    </message>
    <message>
        <source>Titolo: </source>
        <translation>Title: </translation>
    </message>
    <message>
        <source>Ragione sociale: </source>
        <translation>Organisation: </translation>
    </message>
    <message>
        <source>Codice Fiscale/Partita IVA: </source>
        <translation>Tax code/VAT number: </translation>
    </message>
    <message>
        <source>ID Unico presso il certificatore: </source>
        <translation>Unique ID with the certifier: </translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Unità organizzativa:</source>
        <translation>Organisational unit:</translation>
    </message>
    <message>
        <source>Rilasciato da: </source>
        <translation>Issued by: </translation>
    </message>
    <message>
        <source>Il certificato è abilitato per i seguenti scopi:</source>
        <translation>The certificate is intended for the following purposes:</translation>
    </message>
    <message>
        <source>Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation>The certificate complies with EU Regulation 910/2014 (eIDAS)</translation>
    </message>
    <message>
        <source>Per questo certificato è presente un limite di %1 %2 nelle transazioni.</source>
        <translation>This certificate has a transaction limit of %1 %2.</translation>
    </message>
    <message>
        <source>Il certificato è conservato dalla CA per almeno %1 anni.</source>
        <translation>The certificate is retained by the CA for at least %1 years.</translation>
    </message>
    <message>
        <source>La chiave privata associata al certificato è memorizzata in un dispositivo sicuro conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation>The private key associated with the certificate is stored in a secure device that complies with EU Regulation 910/2014 (eIDAS)</translation>
    </message>
    <message>
        <source>PKI Disclosure Statement (%2): %1</source>
        <translation>PKI Disclosure Statement (%2): %1</translation>
    </message>
    <message>
        <source>Certificato di %1 conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation>Certificate for %1 compliant with EU Regulation 910/2014 (eIDAS)</translation>
    </message>
    <message>
        <source>Non ci sono ulteriori informazioni sul certificato</source>
        <translation>There is no further information about the certificate</translation>
    </message>
    <message>
        <source>Errore nel certificato</source>
        <translation>Certificate error</translation>
    </message>
    <message>
        <source>Informazioni insufficienti per verificare il certificato</source>
        <translation>Not enough information to verify the certificate</translation>
    </message>
    <message>
        <source>Questo certificato non è attendibile</source>
        <translation>This certificate is not trusted</translation>
    </message>
    <message>
        <source>Questo certificato è scaduto o non ancora valido</source>
        <translation>This certificate has expired or is not yet valid</translation>
    </message>
    <message>
        <source>L&apos;integrità del certificato non è garantita.
Il certificato può essere corrotto o può essere stato alterato.</source>
        <translation>The integrity of the certificate is not guaranteed.
The certificate may be corrupted or may have been altered.</translation>
    </message>
    <message>
        <source>Il certificato non ha validità  legale</source>
        <translation>The certificate has no legal validity</translation>
    </message>
    <message>
        <source>Il certificato specificato è corretto.</source>
        <translation>The specified certificate is correct.</translation>
    </message>
    <message>
        <source>Impossibile trovare l&apos;emittente del certificato.</source>
        <translation>The issuer of the certificate cannot be found.</translation>
    </message>
    <message>
        <source>Il certificato di CA non è considerato attendibile perché non è nell&apos;archivio delle autorità di certificazione attendibili.</source>
        <translation>The CA certificate is not trusted because it is not in the trusted certification authorities store.</translation>
    </message>
    <message>
        <source>Il certificato è scaduto o non ancora valido</source>
        <translation>The certificate has expired or is not yet valid</translation>
    </message>
    <message>
        <source>Il certificato non ha una firma digitale valida</source>
        <translation>The certificate does not have a valid digital signature</translation>
    </message>
    <message>
        <source>Il certificato non risulta revocato.</source>
        <translation>The certificate has not been revoked.</translation>
    </message>
    <message>
        <source>Il certificato risulta revocato.</source>
        <translation>The certificate has been revoked.</translation>
    </message>
    <message>
        <source>Certificato DER</source>
        <translation>DER certificate</translation>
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
    <name>SystemCause</name>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operazione non permessa</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>il disco è protetto da scrittura (file system di sola lettura)</source>
        <translation>the disk is write-protected (read-only file system)</translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>lo spazio disponibile per l&apos;utente è esaurito</source>
        <translation>the user&apos;s disk quota is used up</translation>
    </message>
    <message>
        <source>il file è troppo grande</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>il file o la cartella non esiste</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>il percorso non è una cartella</source>
        <translation>the path is not a folder</translation>
    </message>
    <message>
        <source>il percorso è una cartella</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>il file esiste già</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>il nome del file è troppo lungo</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>il file è in uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura del disco</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>troppi file aperti</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>il dispositivo non è disponibile</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>Causa: %1</source>
        <translation>Cause: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere nella cartella %1: non si hanno i permessi di scrittura</source>
        <translation>Cannot write in the folder %1: no write permission</translation>
    </message>
    <message>
        <source>Impossibile scrivere nella cartella %1: lo spazio su disco è esaurito</source>
        <translation>Cannot write in the folder %1: the disk is full</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1 nella cartella %2: errore di scrittura</source>
        <translation>Cannot write the file %1 in the folder %2: write error</translation>
    </message>
    <message>
        <source>Impossibile scrivere nella cartella %1: il disco è protetto da scrittura (file system di sola lettura)</source>
        <translation>Cannot write in the folder %1: the disk is write-protected (read-only file system)</translation>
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
