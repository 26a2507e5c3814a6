<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>CertAlertPage</name>
    <message>
        <source>Certificati in scadenza</source>
        <translation>Certificates about to expire</translation>
    </message>
    <message>
        <source>I seguenti certificati di firma stanno per scadere</source>
        <translation>The following signing certificates are about to expire</translation>
    </message>
    <message>
        <source>Ricordamelo di nuovo fra</source>
        <translation>Remind me again in</translation>
    </message>
    <message>
        <source>giorni</source>
        <translation>days</translation>
    </message>
    <message>
        <source>%1 (scade il %2)</source>
        <translation>%1 (expires on %2)</translation>
    </message>
</context>
<context>
    <name>ConfigureRemoteSignatureDialog</name>
    <message>
        <source>Configura Firma Remota</source>
        <translation>Configure Remote Signature</translation>
    </message>
    <message>
        <source>&lt;span style=" font-size:10pt; font-weight:600;"&gt;Configura Firma Remota&lt;/span&gt;</source>
        <translation>&lt;span style=" font-size:10pt; font-weight:600;"&gt;Configure Remote Signature&lt;/span&gt;</translation>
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
    <name>PageXadesOptions</name>
    <message>
        <source>Opzioni XAdES</source>
        <translation>XAdES options</translation>
    </message>
    <message>
        <source>Opzioni avanzate della firma XAdES</source>
        <translation>Advanced options of the XAdES signature</translation>
    </message>
    <message>
        <source>XAdES-BES</source>
        <translation>XAdES-BES</translation>
    </message>
    <message>
        <source>XAdES-T</source>
        <translation>XAdES-T</translation>
    </message>
    <message>
        <source>XAdES-LTV</source>
        <translation>XAdES-LTV</translation>
    </message>
    <message>
        <source>XAdES-LTA</source>
        <translation>XAdES-LTA</translation>
    </message>
    <message>
        <source>Livello</source>
        <translation>Level</translation>
    </message>
</context>
<context>
    <name>QPageCertificateWait</name>
    <message>
        <source>Richiesta certificati</source>
        <translation>Certificate request</translation>
    </message>
    <message>
        <source>Caricamento certificati dalla carta...</source>
        <translation>Loading the certificates from the card...</translation>
    </message>
    <message>
        <source>Attendere che i certificati vengano letti dalla carta</source>
        <translation>Wait while the certificates are read from the card</translation>
    </message>
    <message>
        <source>Richiesta delle identità digitali al servizio di firma remota</source>
        <translation>Requesting the digital identities from the remote signing service</translation>
    </message>
    <message>
        <source>Ottenimento dei certificati in corso...</source>
        <translation>Obtaining the certificates...</translation>
    </message>
</context>
<context>
    <name>QPageConfigureRemoteSignature</name>
    <message>
        <source>Account di firma remota</source>
        <translation>Remote signing account</translation>
    </message>
    <message>
        <source>Scegliere l'account del servizio di firma remota</source>
        <translation>Choose the account of the remote signing service</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Indirizzo</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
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
    <name>QPageEPESSettings</name>
    <message>
        <source>Politica di firma</source>
        <translation>Signature policy</translation>
    </message>
    <message>
        <source>Indicare la politica di firma da applicare</source>
        <translation>Give the signature policy to apply</translation>
    </message>
    <message>
        <source>OID della politica</source>
        <translation>Policy OID</translation>
    </message>
    <message>
        <source>URI della politica</source>
        <translation>Policy URI</translation>
    </message>
    <message>
        <source>Algoritmo di hash</source>
        <translation>Hash algorithm</translation>
    </message>
    <message>
        <source>Hash della politica</source>
        <translation>Policy hash</translation>
    </message>
</context>
<context>
    <name>QPageFinal</name>
    <message>
        <source>Risultato</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Firma completata con successo.</source>
        <translation>Signing completed successfully.</translation>
    </message>
    <message>
        <source>Operazione non riuscita (codice %1, %2).</source>
        <translation>The operation failed (code %1, %2).</translation>
    </message>
    <message>
        <source>Nessun file è stato firmato.</source>
        <translation>No file was signed.</translation>
    </message>
</context>
<context>
    <name>QPageLoading</name>
    <message>
        <source>Lettura della configurazione in corso</source>
        <translation>Reading the configuration</translation>
    </message>
    <message>
        <source>Lettura della configurazione</source>
        <translation>Reading the configuration</translation>
    </message>
    <message>
        <source>Attendere</source>
        <translation>Please wait</translation>
    </message>
</context>
<context>
    <name>QPagePdfDefaultSettings</name>
    <message>
        <source>Firma PDF</source>
        <translation>PDF signature</translation>
    </message>
    <message>
        <source>Cambia le impostazioni salvate per la firma grafica</source>
        <translation>Change the saved settings of the graphic signature</translation>
    </message>
    <message>
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>Pagina di firma:</source>
        <translation>Signature page:</translation>
    </message>
    <message>
        <source>A partire dalla prima pagina</source>
        <translation>Counting from the first page</translation>
    </message>
    <message>
        <source>A partire dall'ultima pagina</source>
        <translation>Counting from the last page</translation>
    </message>
    <message>
        <source>Ragione:</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>Località:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Timbro:</source>
        <translation>Stamp:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Dimensioni massime 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Maximum file size: 2MB&lt;br/&gt;Maximum dimensions 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation>Insert date and time</translation>
    </message>
    <message>
        <source>Dati certificato:</source>
        <translation>Certificate data:</translation>
    </message>
    <message>
        <source>Common Name</source>
        <translation>Common Name</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organization</translation>
    </message>
    <message>
        <source>Organizational Unit</source>
        <translation>Organizational Unit</translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation>e-mail (E)</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation>Country (C)</translation>
    </message>
    <message>
        <source>Dati utente:</source>
        <translation>User data:</translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</source>
        <translation>Images (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation>The file exceeds the maximum size limits</translation>
    </message>
</context>
<context>
    <name>QPagePdfView</name>
    <message>
        <source>Firma Pdf</source>
        <translation>PDF signature</translation>
    </message>
    <message>
        <source>Opzioni per la firma Pdf</source>
        <translation>PDF signature options</translation>
    </message>
</context>
<context>
    <name>QPagePin</name>
    <message>
        <source>Inserimento PIN</source>
        <translation>PIN entry</translation>
    </message>
    <message>
        <source>Inserire il PIN o la password temporanea</source>
        <translation>Enter the PIN or the one-time password</translation>
    </message>
    <message>
        <source>Richiedi nuova OTP</source>
        <translation>Request a new OTP</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
</context>
<context>
    <name>QPageSignInput</name>
    <message>
        <source>Firma dei documenti</source>
        <translation>Signing the documents</translation>
    </message>
    <message>
        <source>Scegliere il certificato e inserire il PIN</source>
        <translation>Choose the certificate and enter the PIN</translation>
    </message>
    <message>
        <source>Documenti:</source>
        <translation>Documents:</translation>
    </message>
    <message>
        <source>Seleziona certificato:</source>
        <translation>Select certificate:</translation>
    </message>
    <message>
        <source>Inserire l'OTP</source>
        <translation>Enter the OTP</translation>
    </message>
    <message>
        <source>Introdurre il PIN:</source>
        <translation>Enter the PIN:</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non sono stati rilevati Certificati</source>
        <translation>No certificates were found</translation>
    </message>
    <message>
        <source>Ricarica Certificati</source>
        <translation>Reload Certificates</translation>
    </message>
    <message>
        <source>Configura Certificati Remoti</source>
        <translation>Configure Remote Certificates</translation>
    </message>
</context>
<context>
    <name>QPageSignWait</name>
    <message>
        <source>Firma in corso</source>
        <translation>Signing</translation>
    </message>
    <message>
        <source>Attendere il termine dell'operazione</source>
        <translation>Wait until the operation ends</translation>
    </message>
    <message>
        <source>Firma del file %1 in corso...</source>
        <translation>Signing file %1...</translation>
    </message>
    <message>
        <source>Tempo rimanente stimato: %1</source>
        <translation>Estimated time left: %1</translation>
    </message>
</context>
<context>
    <name>QPageSignWarning</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Verificare i documenti prima di firmarli</source>
        <translation>Check the documents before signing them</translation>
    </message>
    <message>
        <source>Si sta per apporre una firma digitale sui seguenti documenti:</source>
        <translation>You are about to digitally sign the following documents:</translation>
    </message>
</context>
<context>
    <name>QPageSignatureMode</name>
    <message>
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>Firma con dispositivo</source>
        <translation>Sign with a device</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>&lt;p&gt;La modalità &lt;span style=" font-weight:600;"&gt;Firma con dispositivo&lt;/span&gt; consente di apporre una firma digitale servendosi di un dispositivo crittografico (&lt;span style=" font-weight:600;"&gt;smart card&lt;/span&gt; o &lt;span style=" font-weight:600;"&gt;token&lt;/span&gt;).&lt;/p&gt;</source>
        <translation>&lt;p&gt;The &lt;span style=" font-weight:600;"&gt;Sign with a device&lt;/span&gt; mode makes a digital signature with a cryptographic device (&lt;span style=" font-weight:600;"&gt;smart card&lt;/span&gt; or &lt;span style=" font-weight:600;"&gt;token&lt;/span&gt;).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Firma remota</source>
        <translation>Remote signature</translation>
    </message>
    <message>
        <source>&lt;p&gt;La modalità &lt;span style=" font-weight:600;"&gt;Firma remota&lt;/span&gt; consente di apporre una firma digitale contattando un servizio di firma presso un'&lt;span style=" font-weight:600;"&gt;Autorità di Certificazione.&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;The &lt;span style=" font-weight:600;"&gt;Remote signature&lt;/span&gt; mode makes a digital signature through a signing service of a &lt;span style=" font-weight:600;"&gt;Certification Authority.&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ricorda questa scelta</source>
        <translation>Remember this choice</translation>
    </message>
    <message>
        <source>Selezione modalità di firma</source>
        <translation>Signature mode</translation>
    </message>
    <message>
        <source>Selezione della modalità di apposizione della firma</source>
        <translation>Choose how the signature is made</translation>
    </message>
</context>
<context>
    <name>QPageTimestamp</name>
    <message>
        <source>Marca temporale</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Scegliere il servizio di marcatura temporale</source>
        <translation>Choose the time-stamping service</translation>
    </message>
    <message>
        <source>Servizio</source>
        <translation>Service</translation>
    </message>
</context>
<context>
    <name>QSignWizard</name>
    <message>
        <source>Firmatore</source>
        <translation>Signer</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Sign</translation>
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
        <source>Impossibile inizializzare l'applicazione</source>
        <translation>Unable to initialise the application</translation>
    </message>
    <message>
        <source>Troppe carte presenti nei lettori.
Rimuovere le carte da non utilizzare e riprovare.</source>
        <translation>Too many cards in the readers.
Remove the cards not in use and try again.</translation>
    </message>
    <message>
        <source>La carta non è riconsociuta.
Potrebbero non essere installate le librerie per la carta.
Inserire una carta valida e riprovare.</source>
        <translation>The card is not recognised.
The card's libraries may not be installed.
Insert a valid card and try again.</translation>
    </message>
    <message>
        <source>E' necessario inserire il PIN per elencare i certificati
Carta inserita in %1</source>
        <translation>The PIN is needed to list the certificates
Card inserted in %1</translation>
    </message>
    <message>
        <source>Inserimento PIN</source>
        <translation>PIN entry</translation>
    </message>
    <message>
        <source>Nessuna carta riconosciuta.
Carta non presente oppure non riconosciuta.</source>
        <translation>No card recognised.
The card is missing or not recognised.</translation>
    </message>
    <message>
        <source>Carta non presente.
Inserisci la carta e ritenta.</source>
        <translation>No card present.
Insert the card and try again.</translation>
    </message>
    <message>
        <source>Credenziali invalide</source>
        <translation>Invalid credentials</translation>
    </message>
    <message>
        <source>Errore di connessione</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Errore generico</source>
        <translation>Generic error</translation>
    </message>
</context>
<context>
    <name>VisibleSignature</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non è stato possibile copiare il timbro nella cartella dei dati: resta indicato il file originale</source>
        <translation>The stamp could not be copied into the data folder: the original file stays selected</translation>
    </message>
</context>
</TS>