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
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>Firma del file</source>
        <translation>Signing the file</translation>
    </message>
    <message>
        <source>Selezionare il certificato. Se il certificato è a validità legale è necessario esaminare il documento per poter effettuare la firma</source>
        <translation>Select the certificate. With a certificate of legal value the document must be examined before it can be signed</translation>
    </message>
    <message>
        <source>Seleziona il certificato</source>
        <translation>Select the certificate</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Dettagli certificato</source>
        <translation>Certificate details</translation>
    </message>
    <message>
        <source>Configura Firma Remota</source>
        <translation>Configure remote signature</translation>
    </message>
    <message>
        <source>Inserisci il PIN:</source>
        <translation>Enter the PIN:</translation>
    </message>
    <message>
        <source>Ottieni PIN da App</source>
        <translation>Get the PIN from the app</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Utilizza il servizio TSL per la verifica del certificato</source>
        <translation>Use the trusted list to check the certificate</translation>
    </message>
    <message>
        <source>Salva in modo sicuro</source>
        <translation>Save securely</translation>
    </message>
    <message>
        <source>Cifra il documento al termine della firma</source>
        <translation>Encrypt the document after signing</translation>
    </message>
    <message>
        <source>Distruggi il documento al termine della firma</source>
        <translation>Destroy the document after signing</translation>
    </message>
    <message>
        <source>Tipologia di firma</source>
        <translation>Signature type</translation>
    </message>
    <message>
        <source>Impronta del documento</source>
        <translation>Document digest</translation>
    </message>
    <message>
        <source>Aggiungi policy di firma (profilo -EPES)</source>
        <translation>Add a signature policy (-EPES profile)</translation>
    </message>
    <message>
        <source>Richiedi timestamp</source>
        <translation>Request a time stamp</translation>
    </message>
    <message>
        <source>importazioni cades</source>
        <translation>CAdES settings</translation>
    </message>
    <message>
        <source>Aggiungi firma congiunta ai file P7M</source>
        <translation>Add a parallel signature to P7M files</translation>
    </message>
    <message>
        <source>Codifica in Base64</source>
        <translation>Base64 encoding</translation>
    </message>
    <message>
        <source>Separa la firma dal documento (firma &quot;detached&quot;)</source>
        <translation>Keep the signature apart from the document (&quot;detached&quot; signature)</translation>
    </message>
    <message>
        <source>Crea contenitore ASiC (profilo &quot;simple&quot;)</source>
        <translation>Create an ASiC container (&quot;simple&quot; profile)</translation>
    </message>
    <message>
        <source>Incorpora informazioni di verifica</source>
        <translation>Embed validation data</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato CAdES-LTV)</source>
        <translation>Add validation data (CAdES-LTV format)</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato CAdES-LTA)</source>
        <translation>Add validation data (CAdES-LTA format)</translation>
    </message>
    <message>
        <source>importazioni pades</source>
        <translation>PAdES settings</translation>
    </message>
    <message>
        <source>Firma invisibile</source>
        <translation>Invisible signature</translation>
    </message>
    <message>
        <source>Firma grafica (modalità avanzata)</source>
        <translation>Visible signature (advanced mode)</translation>
    </message>
    <message>
        <source>Firma grafica (con opzioni di default)</source>
        <translation>Visible signature (with the default options)</translation>
    </message>
    <message>
        <source>Modifica opzioni</source>
        <translation>Edit options</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato PAdES-LTV)</source>
        <translation>Add validation data (PAdES-LTV format)</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato PAdES-LTA)</source>
        <translation>Add validation data (PAdES-LTA format)</translation>
    </message>
    <message>
        <source>importazioni xades</source>
        <translation>XAdES settings</translation>
    </message>
    <message>
        <source>XAdES @firma</source>
        <translation>XAdES @firma</translation>
    </message>
    <message>
        <source>Opzioni avanzate</source>
        <translation>Advanced options</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato XAdES-LTV)</source>
        <translation>Add validation data (XAdES-LTV format)</translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato XAdES-LTA)</source>
        <translation>Add validation data (XAdES-LTA format)</translation>
    </message>
    <message>
        <source>Verifica multipla</source>
        <translation>Batch verification</translation>
    </message>
    <message>
        <source>Inserire l&apos;OTP</source>
        <translation>Enter the OTP</translation>
    </message>
    <message>
        <source>Aggiunta firma al file</source>
        <translation>Adding a signature to the file</translation>
    </message>
    <message>
        <source>Controfirma del file</source>
        <translation>Countersigning the file</translation>
    </message>
    <message>
        <source>Salva come:</source>
        <translation>Save as:</translation>
    </message>
    <message>
        <source>Salva in:</source>
        <translation>Save in:</translation>
    </message>
    <message>
        <source>Busta crittografica P7M (CAdES-Bes)</source>
        <translation>P7M envelope (CAdES-BES)</translation>
    </message>
    <message>
        <source>Busta crittografica P7M</source>
        <translation>P7M envelope</translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF (Basic)</source>
        <translation>Add the signature to the PDF (Basic)</translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF (BES)</source>
        <translation>Add the signature to the PDF (BES)</translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF</source>
        <translation>Add the signature to the PDF</translation>
    </message>
    <message>
        <source>Documento XML</source>
        <translation>XML document</translation>
    </message>
    <message>
        <source>Certificato senza validità legale</source>
        <translation>Certificate without legal value</translation>
    </message>
    <message>
        <source>Certificato a validità legale</source>
        <translation>Certificate of legal value</translation>
    </message>
    <message>
        <source>Formato .M7M (con firma in allegato)</source>
        <translation>.M7M format (with the signature attached)</translation>
    </message>
    <message>
        <source>Formato .TSD (con firma in allegato)</source>
        <translation>.TSD format (with the signature attached)</translation>
    </message>
    <message>
        <source>Formato .P7M (con documento firmato e marcato temporalmente)</source>
        <translation>.P7M format (signed and time-stamped document)</translation>
    </message>
    <message>
        <source>Formato .TSR (senza documento in allegato)</source>
        <translation>.TSR format (without the document)</translation>
    </message>
    <message>
        <source>Per incorporare le informazioni di verifica è necessario richiedere una marca temporale</source>
        <translation>Validation data can only be embedded together with a time stamp</translation>
    </message>
    <message>
        <source>La funzionalità CAdES LT/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation>CAdES LT/LTA is disabled because the certificate chain cannot be rebuilt</translation>
    </message>
    <message>
        <source>La funzionalità XAdES LT/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation>XAdES LT/LTA is disabled because the certificate chain cannot be rebuilt</translation>
    </message>
    <message>
        <source>La funzionalità PAdES LTV/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation>PAdES LTV/LTA is disabled because the certificate chain cannot be rebuilt</translation>
    </message>
    <message>
        <source>Verranno firmati i seguenti file:</source>
        <translation>The following files will be signed:</translation>
    </message>
    <message>
        <source> (Esaminato)</source>
        <translation> (examined)</translation>
    </message>
    <message>
        <source> (Non esaminato)</source>
        <translation> (not examined)</translation>
    </message>
    <message>
        <source>Busta P7M (*.%1)</source>
        <translation>P7M envelope (*.%1)</translation>
    </message>
    <message>
        <source>Timestamp (*.%1)</source>
        <translation>Time stamp (*.%1)</translation>
    </message>
    <message>
        <source>PAdES (*.%1)</source>
        <translation>PAdES (*.%1)</translation>
    </message>
    <message>
        <source>XAdES (*.%1)</source>
        <translation>XAdES (*.%1)</translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca in corso...</source>
        <translation>Checking the revocation status...</translation>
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
        <translation>Reload certificates</translation>
    </message>
    <message>
        <source>Configura Certificati Remoti</source>
        <translation>Configure remote certificates</translation>
    </message>
    <message>
        <source>Nessun servizio di marcatura temporale configurato.</source>
        <translation>No time-stamp service is configured.</translation>
    </message>
    <message>
        <source>Si è verificato un errore relativo al certificato di firma.
Si prega di contattare il customer care Brevisca</source>
        <translation>An error concerning the signing certificate occurred.
Please contact Brevisca customer care</translation>
    </message>
    <message>
        <source>Non è possibile salvare il file con lo stesso nome del file d&apos;ingresso.
Selezionare un nuovo nome file per continuare.</source>
        <translation>The file cannot be saved under the name of the input file.
Choose a new file name to go on.</translation>
    </message>
    <message>
        <source>La cartella di destinazione non esiste.Vuoi crearla?</source>
        <translation>The destination folder does not exist. Create it?</translation>
    </message>
    <message>
        <source>Il file esiste già. Vuoi sovrascriverlo?</source>
        <translation>The file already exists. Overwrite it?</translation>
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