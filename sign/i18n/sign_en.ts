<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>CertAlertPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Procedi comunque con la firma</source>
        <translation>Sign anyway</translation>
    </message>
    <message>
        <source>Ricordalo successivamente</source>
        <translation>Remind me later</translation>
    </message>
    <message>
        <source>Validità certificati</source>
        <translation>Certificate validity</translation>
    </message>
    <message>
        <source>Controllo validità dei certificati</source>
        <translation>Checking the validity of the certificates</translation>
    </message>
    <message>
        <source>Attenzione
</source>
        <translation>Warning
</translation>
    </message>
    <message>
        <source>Il certificato %1 %2 %3 il %4
</source>
        <translation>The %1 certificate %2 %3 on %4
</translation>
    </message>
    <message>
        <source>di firma digitale</source>
        <translation>digital signature</translation>
    </message>
    <message>
        <source>è scaduto</source>
        <translation>expired</translation>
    </message>
    <message>
        <source>scadrà</source>
        <translation>will expire</translation>
    </message>
    <message>
        <source>dd MMMM yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>ConfigureRemoteSignatureDialog</name>
    <message>
        <source>Configura Firma Remota</source>
        <translation>Configure Remote Signature</translation>
    </message>
    <message>
        <source>&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Configura Firma Remota&lt;/span&gt;</source>
        <translation>&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Configure Remote Signature&lt;/span&gt;</translation>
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
    <name>DomModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>XPath</source>
        <translation>XPath</translation>
    </message>
</context>
<context>
    <name>PageXadesOptions</name>
    <message>
        <source>Selezione nodo di firma</source>
        <translation>Signature node selection</translation>
    </message>
    <message>
        <source>Opzioni generazione</source>
        <translation>Generation options</translation>
    </message>
    <message>
        <source>Modalità di firma</source>
        <translation>Signature mode</translation>
    </message>
    <message>
        <source>Canonicalizzazione</source>
        <translation>Canonicalization</translation>
    </message>
    <message>
        <source>Trasformazioni ai dati</source>
        <translation>Data transforms</translation>
    </message>
    <message>
        <source>Parametri</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>La trasformata selezionata non presenta parametri</source>
        <translation>The selected transform has no parameters</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Firma Xml</source>
        <translation>XML signature</translation>
    </message>
    <message>
        <source>Seleziona le opzioni per la firma XAdES.</source>
        <translation>Select the options of the XAdES signature.</translation>
    </message>
    <message>
        <source>Enveloped</source>
        <translation>Enveloped</translation>
    </message>
    <message>
        <source>Enveloping</source>
        <translation>Enveloping</translation>
    </message>
    <message>
        <source>Detached interna</source>
        <translation>Internal detached</translation>
    </message>
    <message>
        <source>Canonicalizzazione senza commenti</source>
        <translation>Canonicalization without comments</translation>
    </message>
    <message>
        <source>Canonicalizzazione con commenti</source>
        <translation>Canonicalization with comments</translation>
    </message>
    <message>
        <source>Decodifica Base64</source>
        <translation>Base64 decoding</translation>
    </message>
    <message>
        <source>XPath Filter 2</source>
        <translation>XPath Filter 2</translation>
    </message>
    <message>
        <source>XSLT</source>
        <translation>XSLT</translation>
    </message>
    <message>
        <source>Intersezione</source>
        <translation>Intersection</translation>
    </message>
    <message>
        <source>Sottrazione</source>
        <translation>Subtraction</translation>
    </message>
    <message>
        <source>Unione</source>
        <translation>Union</translation>
    </message>
    <message>
        <source>Seleziona il file contenente l&apos;XSLT</source>
        <translation>Select the file holding the XSLT</translation>
    </message>
    <message>
        <source>Espressione</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>E&apos; necessario specificare un file XSLT</source>
        <translation>An XSLT file must be given</translation>
    </message>
    <message>
        <source>E&apos; necessario specificare una espressione valida</source>
        <translation>A valid expression must be given</translation>
    </message>
    <message>
        <source>XPATH Filter 2</source>
        <translation>XPATH Filter 2</translation>
    </message>
    <message>
        <source>Trasformata</source>
        <translation>Transform</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>XSLT (*.xsl)</source>
        <translation>XSLT (*.xsl)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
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
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>Account preconfigurati</source>
        <translation>Preconfigured accounts</translation>
    </message>
    <message>
        <source>Elenco degli account di firma remota già configurati (se presenti)</source>
        <translation>List of the remote signing accounts already configured (if any)</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>Nome utente dell&apos;account di firma remota</source>
        <translation>User name of the remote signing account</translation>
    </message>
    <message>
        <source>Password dell&apos;account di firma remota</source>
        <translation>Password of the remote signing account</translation>
    </message>
    <message>
        <source>Mostra</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Mostra la password senza offuscamento</source>
        <translation>Show the password in clear</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>PIN dell&apos;account di firma remota</source>
        <translation>PIN of the remote signing account</translation>
    </message>
    <message>
        <source>Mostra il PIN senza offuscamento</source>
        <translation>Show the PIN in clear</translation>
    </message>
    <message>
        <source>Nome account</source>
        <translation>Account name</translation>
    </message>
    <message>
        <source>Nome da associare a questo account se si desidera memorizzarlo</source>
        <translation>Name to give this account if you want to store it</translation>
    </message>
    <message>
        <source>Salva le credenziali per il prossimo utilizzo</source>
        <translation>Save the credentials for next time</translation>
    </message>
    <message>
        <source>Spuntare la casella per poter riutilizzare l&apos;account successivamente (rende necessario impostare il &quot;Nome account&quot;)</source>
        <translation>Tick the box to reuse the account later (requires the &quot;Account name&quot;)</translation>
    </message>
    <message>
        <source>Ricorda il PIN</source>
        <translation>Remember the PIN</translation>
    </message>
    <message>
        <source>Configurazione account di firma remota</source>
        <translation>Remote signing account configuration</translation>
    </message>
    <message>
        <source>Configura un nuovo account di firma remota oppure selezionane uno preconfigurato</source>
        <translation>Configure a new remote signing account or select a preconfigured one</translation>
    </message>
</context>
<context>
    <name>QPageEPESSettings</name>
    <message>
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>Inserire i valori di una specifica policy per la firma elettronica</source>
        <translation>Enter the values of a specific policy for the electronic signature</translation>
    </message>
    <message>
        <source>Policy OID:</source>
        <translation>Policy OID:</translation>
    </message>
    <message>
        <source>Policy URI:</source>
        <translation>Policy URI:</translation>
    </message>
    <message>
        <source>Algoritmo hash:</source>
        <translation>Hash algorithm:</translation>
    </message>
    <message>
        <source>SHA-256 - 2.16.840.1.101.3.4.2.1</source>
        <translation>SHA-256 - 2.16.840.1.101.3.4.2.1</translation>
    </message>
    <message>
        <source>SHA-1 - 1.3.14.3.2.26</source>
        <translation>SHA-1 - 1.3.14.3.2.26</translation>
    </message>
    <message>
        <source>Valore hash:</source>
        <translation>Hash value:</translation>
    </message>
    <message>
        <source>Policy ID di firma</source>
        <translation>Signature policy ID</translation>
    </message>
    <message>
        <source>Impostazione del policy ID per la firma elettronica</source>
        <translation>Setting the policy ID of the electronic signature</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un OID valido&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Enter a valid OID&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un URI valido&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Enter a valid URI&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un hash valido (esadecimale)&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Enter a valid hash (hexadecimal)&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>QPageFinal</name>
    <message>
        <source>Operazione conclusa</source>
        <translation>Operation finished</translation>
    </message>
    <message>
        <source>Riavvia</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Salva report</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Aggiungi firma...</source>
        <translation>Add signature...</translation>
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
        <source>Non è stato possibile caricare il modulo di firma</source>
        <translation>The signing module could not be loaded</translation>
    </message>
    <message>
        <source>Non ci sono lettori collegati</source>
        <translation>No reader is connected</translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati di firma sulla carta</source>
        <translation>No signing certificate was found on the card</translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati sulla carta</source>
        <translation>No certificate was found on the card</translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati adatti all&apos;operazione di firma</source>
        <translation>No certificate fit for signing was found</translation>
    </message>
    <message>
        <source>Non è stato possibile risalire alla CA emittente del certificato di firma</source>
        <translation>The issuing CA of the signing certificate could not be traced</translation>
    </message>
    <message>
        <source>Errore interno durante la richiesta del timestamp</source>
        <translation>Internal error while requesting the time stamp</translation>
    </message>
    <message>
        <source>Il servizio ha restituito il codice di errore %1</source>
        <translation>The service returned the error code %1</translation>
    </message>
    <message>
        <source>Il certificato risulta revocato</source>
        <translation>The certificate is revoked</translation>
    </message>
    <message>
        <source>Non è stato possibile reperire le informazioni relative alla CRL del certificato</source>
        <translation>The CRL information of the certificate could not be obtained</translation>
    </message>
    <message>
        <source>Il documento selezionato risulta già firmato.</source>
        <translation>The selected document is already signed.</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1.&lt;br&gt;Controllare che il file non sia in uso o protetto da scrittura.</source>
        <translation>The file %1 could not be saved.&lt;br&gt;Check that the file is not in use or write-protected.</translation>
    </message>
    <message>
        <source>Il file originale ha permessi limitati o potrebbe essere protetto da password</source>
        <translation>The original file has limited permissions or may be password-protected</translation>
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
        <source>Si è verificato un errore nella connessione</source>
        <translation>A connection error occurred</translation>
    </message>
    <message>
        <source>Si è verificato un errore di connessione %1</source>
        <translation>A connection error occurred %1</translation>
    </message>
    <message>
        <source>Errore PKCS11</source>
        <translation>PKCS11 error</translation>
    </message>
    <message>
        <source>(General error)</source>
        <translation>(General error)</translation>
    </message>
    <message>
        <source>(Funzione fallita)</source>
        <translation>(Function failed)</translation>
    </message>
    <message>
        <source>(Device rimosso)</source>
        <translation>(Device removed)</translation>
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
        <source>Non è presente una chiave privata associata al certificato selezionato.</source>
        <translation>The selected certificate has no private key.</translation>
    </message>
    <message>
        <source>Il certificato selezionato non può essere utilizzato per la firma.</source>
        <translation>The selected certificate cannot be used for signing.</translation>
    </message>
    <message>
        <source>Sono presenti troppi campi &apos;Signed Info&apos; nel file XML.</source>
        <translation>The XML file has too many &apos;Signed Info&apos; fields.</translation>
    </message>
    <message>
        <source>Sono presenti troppi campi &apos;Signature&apos; nel file XML.</source>
        <translation>The XML file has too many &apos;Signature&apos; fields.</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il campo &apos;Digest Value&apos;.</source>
        <translation>The &apos;Digest Value&apos; field could not be saved.</translation>
    </message>
    <message>
        <source>Il documento non è valido per la firma XML.</source>
        <translation>The document is not valid for an XML signature.</translation>
    </message>
    <message>
        <source>Il formato del documento PDF non è valido</source>
        <translation>The format of the PDF document is not valid</translation>
    </message>
    <message>
        <source>Il documento non è canonicalizzabile</source>
        <translation>The document cannot be canonicalized</translation>
    </message>
    <message>
        <source>Errore Firma Remota: </source>
        <translation>Remote signing error: </translation>
    </message>
    <message>
        <source>OTP Errato</source>
        <translation>Wrong OTP</translation>
    </message>
    <message>
        <source>OTP Necessario</source>
        <translation>OTP required</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1&lt;br&gt;Controllare che il file non sia in uso o protetto da scrittura.</source>
        <translation>The file %1 could not be saved&lt;br&gt;Check that the file is not in use or write-protected.</translation>
    </message>
    <message>
        <source>Il documento XML è malformato.</source>
        <translation>The XML document is malformed.</translation>
    </message>
    <message>
        <source>Errore nella raccolta delle informazioni per la verifica a lungo termine</source>
        <translation>Error collecting the information for long-term validation</translation>
    </message>
    <message>
        <source>Errore </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation>&lt;br&gt;&lt;br&gt;Warning: too many wrong attempts may lock the PIN!</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation>&lt;br&gt;&lt;br&gt;Only one attempt is left before it locks!</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Esauriti i tentativi possibili. PIN bloccato!</source>
        <translation>&lt;br&gt;&lt;br&gt;No attempts left. PIN locked!</translation>
    </message>
    <message>
        <source>non è stato possibile risalire alla CA emittente</source>
        <translation>the issuing CA could not be traced</translation>
    </message>
    <message>
        <source>non è affidabile</source>
        <translation>is not trusted</translation>
    </message>
    <message>
        <source>risulta scaduto o non ancora valido</source>
        <translation>is expired or not yet valid</translation>
    </message>
    <message>
        <source>risulta revocato</source>
        <translation>is revoked</translation>
    </message>
    <message>
        <source>errore nella verifica CRL dello stato di revoca</source>
        <translation>error in the CRL check of the revocation status</translation>
    </message>
    <message>
        <source>stato di revoca non verificabile per problemi con la connessione a Internet</source>
        <translation>revocation status not verifiable because of Internet connection problems</translation>
    </message>
    <message>
        <source>errore nella verifica OCSP dello stato di revoca: non sono state trovate le URL da interrogare</source>
        <translation>error in the OCSP check of the revocation status: no address to query was found</translation>
    </message>
    <message>
        <source>errore nella verifica OCSP dello stato di revoca: riposta del server errata</source>
        <translation>error in the OCSP check of the revocation status: wrong server answer</translation>
    </message>
    <message>
        <source>lo stato di revoca OCSP è stato verificato ma risulta sconosciuto</source>
        <translation>the OCSP revocation status was checked but is unknown</translation>
    </message>
    <message>
        <source>non presenta l&apos;attributo di non ripudio</source>
        <translation>lacks the non-repudiation attribute</translation>
    </message>
    <message>
        <source>non presenta l&apos;estensione &quot;keyUsage&quot;</source>
        <translation>lacks the &quot;keyUsage&quot; extension</translation>
    </message>
    <message>
        <source>non ha un valore valido per l&apos;estensione &quot;keyUsage&quot;</source>
        <translation>has no valid value for the &quot;keyUsage&quot; extension</translation>
    </message>
    <message>
        <source>l&apos;estensione &quot;keyUsage&quot; non è marcata come &quot;critica&quot;</source>
        <translation>the &quot;keyUsage&quot; extension is not marked &quot;critical&quot;</translation>
    </message>
    <message>
        <source>non è valido</source>
        <translation>is not valid</translation>
    </message>
    <message>
        <source>&lt;span&gt;&lt;b&gt;Errore!&lt;/b&gt; Il certificato selezionato presenta uno o più problemi:&lt;/span&gt;</source>
        <translation>&lt;span&gt;&lt;b&gt;Error!&lt;/b&gt; The selected certificate has one or more problems:&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Firmatario: </source>
        <translation>Signer: </translation>
    </message>
    <message>
        <source> (il certificato ha validità legale)</source>
        <translation> (the certificate is legally valid)</translation>
    </message>
    <message>
        <source> (il certificato non ha validità legale)</source>
        <translation> (the certificate is not legally valid)</translation>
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
        <source>Timestamp aggiunto correttamente</source>
        <translation>Time stamp added successfully</translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato</source>
        <translation>The file %1 was not signed</translation>
    </message>
    <message>
        <source>Non è stato possibile firmare il file %1</source>
        <translation>The file %1 could not be signed</translation>
    </message>
    <message>
        <source>Il file %1 è stato firmato correttamente</source>
        <translation>The file %1 was signed successfully</translation>
    </message>
    <message>
        <source>Non è stato possibile salvarlo in modo sicuro: il file firmato è in %1</source>
        <translation>It could not be saved securely: the signed file is in %1</translation>
    </message>
    <message>
        <source>Salvato in modo sicuro</source>
        <translation>Saved securely</translation>
    </message>
    <message>
        <source>Il file è pronto per la cifratura</source>
        <translation>The file is ready for encryption</translation>
    </message>
    <message>
        <source>Salvato in: </source>
        <translation>Saved in: </translation>
    </message>
    <message>
        <source>Report:</source>
        <translation>Report:</translation>
    </message>
    <message>
        <source>Impossibile procedere con l&apos;operazione di firma</source>
        <translation>The signing cannot go ahead</translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation>Operation stopped</translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation>The operation could not be completed</translation>
    </message>
    <message>
        <source>Il file precedentemente firmato è stato salvato in </source>
        <translation>The file signed before was saved in </translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non è stato possibile eliminare in maniera sicura il file %1. Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.</source>
        <translation>The file %1 could not be securely deleted. Close every application that may be using it and retry.</translation>
    </message>
    <message>
        <source>Non è stato possibile preparare il file %1 per l&apos;aggiunta della firma.</source>
        <translation>The file %1 could not be prepared for adding the signature.</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il report in %1</source>
        <translation>The report could not be saved in %1</translation>
    </message>
    <message>
        <source>Salvataggio report</source>
        <translation>Saving the report</translation>
    </message>
    <message>
        <source>Report salvato correttamente</source>
        <translation>Report saved</translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato: l&apos;operazione è stata interrotta dall&apos;utente</source>
        <translation>The file %1 was not signed: the operation was stopped by the user</translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato: l&apos;operazione si è interrotta per l&apos;errore</source>
        <translation>The file %1 was not signed: the operation stopped because of the error</translation>
    </message>
    <message>
        <source>Operazione interrotta dall&apos;utente</source>
        <translation>Operation stopped by the user</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare i file nella cartella %1.&lt;br&gt;Controllare che la cartella non sia protetta da scrittura e che il disco non sia pieno.</source>
        <translation>The files could not be saved in the folder %1.&lt;br&gt;Check that the folder is not write-protected and that the disk is not full.</translation>
    </message>
    <message>
        <source>Il file non è una busta firmata (P7M) valida.</source>
        <translation>The file is not a valid signed envelope (P7M).</translation>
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
        <source>A partire dall&apos;ultima pagina</source>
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
    <message>
        <source>...</source>
        <translation>...</translation>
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
        <source>WizardPage</source>
        <translation>WizardPage</translation>
    </message>
    <message>
        <source>-text-</source>
        <translation>-text-</translation>
    </message>
    <message>
        <source>Mostra</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>-text-l</source>
        <translation>-text-l</translation>
    </message>
    <message>
        <source>Invia richiesta</source>
        <translation>Send request</translation>
    </message>
    <message>
        <source>Richiesta di un nuovo codice OTP disponibile tra %1 secondi</source>
        <translation>A new OTP code can be requested in %1 seconds</translation>
    </message>
    <message>
        <source>Inserisci il PIN della carta per il certificato scelto: %1</source>
        <translation>Enter the card&apos;s PIN for the chosen certificate: %1</translation>
    </message>
    <message>
        <source>Inserimento OTP</source>
        <translation>OTP entry</translation>
    </message>
    <message>
        <source>Inserisci il codice OTP ricevuto via SMS al numero cellulare indicato in fase di registrazione
per il certificato: %1</source>
        <translation>Enter the OTP code received by SMS on the mobile number given at registration
for the certificate: %1</translation>
    </message>
    <message>
        <source>La ricezione del codice OTP via SMS potrebbe richiedere qualche minuto.&lt;br/&gt; In caso di mancata ricezione, è possibile richiedere un nuovo codice OTP.&lt;br/&gt; In caso di disservizio prolungato, contattare il </source>
        <translation>The OTP code may take a few minutes to arrive by SMS.&lt;br/&gt; If it does not arrive, you can request a new OTP code.&lt;br/&gt; If the problem lasts, contact the </translation>
    </message>
    <message>
        <source>servizio di assistenza</source>
        <translation>help desk</translation>
    </message>
    <message>
        <source>Premere il pulsante per richiedere un nuovo codice OTP</source>
        <translation>Press the button to request a new OTP code</translation>
    </message>
    <message>
        <source>Non è possibile richiedere altri codici OTP</source>
        <translation>No more OTP codes can be requested</translation>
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
    <message>
        <source>Scade il %1, emesso da %2</source>
        <translation>Expires on %1, issued by %2</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>QPageSignWait</name>
    <message>
        <source>Firma in corso</source>
        <translation>Signing</translation>
    </message>
    <message>
        <source>Firma del file %1 in corso...</source>
        <translation>Signing file %1...</translation>
    </message>
    <message>
        <source>Tempo rimanente stimato: %1</source>
        <translation>Estimated time left: %1</translation>
    </message>
    <message>
        <source>Firma in corso...</source>
        <translation>Signing...</translation>
    </message>
    <message>
        <source>Firma del documento in corso. Attendere...</source>
        <translation>Signing the document. Please wait...</translation>
    </message>
    <message>
        <source>Interruzione in corso: si attende la fine della firma del file in corso...</source>
        <translation>Stopping: waiting for the file being signed to be finished...</translation>
    </message>
    <message>
        <source>Il file successivo attende la risposta alla domanda di interruzione</source>
        <translation>The next file waits for the answer to the stop question</translation>
    </message>
</context>
<context>
    <name>QPageSignWarning</name>
    <message>
        <source>Firma del file</source>
        <translation>Signing the file</translation>
    </message>
    <message>
        <source>Apri documento...</source>
        <translation>Open document...</translation>
    </message>
    <message>
        <source>Avviso</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Si sta firmando con un certificato a validità legale.
</source>
        <translation>You are signing with a legally valid certificate.
</translation>
    </message>
    <message>
        <source>Il documento potrebbe contenere degli elementi attivi che potrebbero variarne il contenuto.
</source>
        <translation>The document may contain active elements that could change its content.
</translation>
    </message>
    <message>
        <source>E&apos; necessario esaminare i documenti prima di poter continuare.</source>
        <translation>You must examine the documents before you can continue.</translation>
    </message>
    <message>
        <source>E&apos; necessario esaminare il file prima di poter continuare.</source>
        <translation>You must examine the file before you can continue.</translation>
    </message>
    <message>
        <source>Dichiaro di aver preso visione dei documenti, di sottoscriverne il contenuto e di essere
consapevole della validità ai sensi di legge della firma apposta.</source>
        <translation>I declare that I have read the documents, that I subscribe to their content and that I am
aware of the legal validity of the signature applied.</translation>
    </message>
    <message>
        <source>Dichiaro di aver preso visione del documento, di sottoscriverne il contenuto e di essere
consapevole della validità ai sensi di legge della firma apposta.</source>
        <translation>I declare that I have read the document, that I subscribe to its content and that I am
aware of the legal validity of the signature applied.</translation>
    </message>
    <message>
        <source>&lt;span&gt;&lt;b&gt;Attenzione!&lt;/b&gt; Il certificato selezionato presenta uno o più problemi:&lt;/span&gt;&lt;ul&gt;</source>
        <translation>&lt;span&gt;&lt;b&gt;Warning!&lt;/b&gt; The selected certificate has one or more problems:&lt;/span&gt;&lt;ul&gt;</translation>
    </message>
    <message>
        <source>non ha validità legale</source>
        <translation>is not legally valid</translation>
    </message>
    <message>
        <source>&lt;span&gt;Cliccare su &apos;%1&apos; per proseguire o su &apos;%2&apos; per scegliere un altro certificato.&lt;/span&gt;</source>
        <translation>&lt;span&gt;Click &apos;%1&apos; to go on or &apos;%2&apos; to choose another certificate.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Verranno firmati i seguenti file:</source>
        <translation>The following files will be signed:</translation>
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
        <source>&lt;p&gt;La modalità &lt;span style=&quot; font-weight:600;&quot;&gt;Firma con dispositivo&lt;/span&gt; consente di apporre una firma digitale servendosi di un dispositivo crittografico (&lt;span style=&quot; font-weight:600;&quot;&gt;smart card&lt;/span&gt; o &lt;span style=&quot; font-weight:600;&quot;&gt;token&lt;/span&gt;).&lt;/p&gt;</source>
        <translation>&lt;p&gt;The &lt;span style=&quot; font-weight:600;&quot;&gt;Sign with a device&lt;/span&gt; mode makes a digital signature with a cryptographic device (&lt;span style=&quot; font-weight:600;&quot;&gt;smart card&lt;/span&gt; or &lt;span style=&quot; font-weight:600;&quot;&gt;token&lt;/span&gt;).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Firma remota</source>
        <translation>Remote signature</translation>
    </message>
    <message>
        <source>&lt;p&gt;La modalità &lt;span style=&quot; font-weight:600;&quot;&gt;Firma remota&lt;/span&gt; consente di apporre una firma digitale contattando un servizio di firma presso un&apos;&lt;span style=&quot; font-weight:600;&quot;&gt;Autorità di Certificazione.&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;The &lt;span style=&quot; font-weight:600;&quot;&gt;Remote signature&lt;/span&gt; mode makes a digital signature through a signing service of a &lt;span style=&quot; font-weight:600;&quot;&gt;Certification Authority.&lt;/span&gt;&lt;/p&gt;</translation>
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
        <source>Timestamp</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Richiesta timestamp</source>
        <translation>Time stamp request</translation>
    </message>
    <message>
        <source>Configura</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Servizio di Timestamp:</source>
        <translation>Time stamp service:</translation>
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
        <source>servizio</source>
        <translation>service</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Nessun servizio di timestamp configurato</source>
        <translation>No time stamp service configured</translation>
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
        <source>Impossibile inizializzare l&apos;applicazione</source>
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
The card&apos;s libraries may not be installed.
Insert a valid card and try again.</translation>
    </message>
    <message>
        <source>E&apos; necessario inserire il PIN per elencare i certificati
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
    <message>
        <source>E&apos; necessario attendere la ricezione di un nuovo codice OTP per procedere con la firma del file &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>You must wait for a new OTP code before signing the file &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>File %1 di %2</source>
        <translation>File %1 of %2</translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation>Error reading the content</translation>
    </message>
    <message>
        <source>Interrompere la firma?</source>
        <translation>Stop signing?</translation>
    </message>
    <message>
        <source>La firma del file in corso non può essere interrotta e verrà completata; i file successivi non saranno firmati.
Interrompere l&apos;operazione?</source>
        <translation>The file being signed cannot be interrupted and will be completed; the following files will not be signed.
Stop the operation?</translation>
    </message>
</context>
<context>
    <name>SignCommandLine</name>
    <message>
        <source>nessun file da firmare</source>
        <translation>no file to sign</translation>
    </message>
    <message>
        <source>%1 senza il file da firmare</source>
        <translation>%1 without the file to sign</translation>
    </message>
    <message>
        <source>--massive-input senza file da firmare</source>
        <translation>--massive-input without files to sign</translation>
    </message>
    <message>
        <source>--outdir senza la cartella di destinazione</source>
        <translation>--outdir without the destination folder</translation>
    </message>
    <message>
        <source>nessun file da firmare in %1</source>
        <translation>no file to sign in %1</translation>
    </message>
</context>
<context>
    <name>SignWizardPage</name>
    <message>
        <source>L&apos;applicazione che invia il PIN non può essere utilizzata con questa finestra: inserire il PIN a mano.</source>
        <translation>The application that sends the PIN cannot be used with this window: type the PIN.</translation>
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
<context>
    <name>XmlSignatureWidget</name>
    <message>
        <source>Nodo selezionato</source>
        <translation>Selected node</translation>
    </message>
    <message>
        <source>Dettagli nodo</source>
        <translation>Node details</translation>
    </message>
    <message>
        <source>Attributo</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Attributi del nodo</source>
        <translation>Node attributes</translation>
    </message>
    <message>
        <source>Valore del nodo</source>
        <translation>Node value</translation>
    </message>
    <message>
        <source>Il nodo selezionato non è valido per la firma</source>
        <translation>The selected node is not valid for the signature</translation>
    </message>
</context>
</TS>
