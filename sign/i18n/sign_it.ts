<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>CertAlertPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procedi comunque con la firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricordalo successivamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validità certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllo validità dei certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato %1 %2 %3 il %4
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>di firma digitale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>è scaduto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scadrà</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd MMMM yyyy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigureRemoteSignatureDialog</name>
    <message>
        <source>Configura Firma Remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Configura Firma Remota&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DomModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributi</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>XPath</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageXadesOptions</name>
    <message>
        <source>Selezione nodo di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni generazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modalità di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canonicalizzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trasformazioni ai dati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parametri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La trasformata selezionata non presenta parametri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma Xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona le opzioni per la firma XAdES.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enveloped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enveloping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detached interna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canonicalizzazione senza commenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canonicalizzazione con commenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decodifica Base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XPath Filter 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XSLT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersezione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sottrazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il file contenente l&apos;XSLT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espressione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario specificare un file XSLT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario specificare una espressione valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XPATH Filter 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trasformata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XSLT (*.xsl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>QPageCertificateWait</name>
    <message>
        <source>Richiesta certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento certificati dalla carta...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendere che i certificati vengano letti dalla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta delle identità digitali al servizio di firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ottenimento dei certificati in corso...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageConfigureRemoteSignature</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account preconfigurati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elenco degli account di firma remota già configurati (se presenti)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome utente dell&apos;account di firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password dell&apos;account di firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra la password senza offuscamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN dell&apos;account di firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra il PIN senza offuscamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome da associare a questo account se si desidera memorizzarlo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva le credenziali per il prossimo utilizzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spuntare la casella per poter riutilizzare l&apos;account successivamente (rende necessario impostare il &quot;Nome account&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricorda il PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione account di firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configura un nuovo account di firma remota oppure selezionane uno preconfigurato</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageEPESSettings</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire i valori di una specifica policy per la firma elettronica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy OID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy URI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo hash:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-256 - 2.16.840.1.101.3.4.2.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-1 - 1.3.14.3.2.26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valore hash:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy ID di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impostazione del policy ID per la firma elettronica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un OID valido&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un URI valido&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#FF0000&quot;&gt;&lt;b&gt;Inserire un hash valido (esadecimale)&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageFinal</name>
    <message>
        <source>Operazione conclusa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riavvia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi firma...</source>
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
        <source>Non è stato possibile caricare il modulo di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non ci sono lettori collegati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati di firma sulla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati sulla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati certificati adatti all&apos;operazione di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile risalire alla CA emittente del certificato di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore interno durante la richiesta del timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il servizio ha restituito il codice di errore %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato risulta revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile reperire le informazioni relative alla CRL del certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento selezionato risulta già firmato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1.&lt;br&gt;Controllare che il file non sia in uso o protetto da scrittura.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file originale ha permessi limitati o potrebbe essere protetto da password</source>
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
        <source>Si è verificato un errore nella connessione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore di connessione %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore PKCS11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(General error)</source>
        <translation>(Errore generico)</translation>
    </message>
    <message>
        <source>(Funzione fallita)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Device rimosso)</source>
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
        <source>Non è presente una chiave privata associata al certificato selezionato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato selezionato non può essere utilizzato per la firma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sono presenti troppi campi &apos;Signed Info&apos; nel file XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sono presenti troppi campi &apos;Signature&apos; nel file XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il campo &apos;Digest Value&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento non è valido per la firma XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il formato del documento PDF non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento non è canonicalizzabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore Firma Remota: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTP Errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTP Necessario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1&lt;br&gt;Controllare che il file non sia in uso o protetto da scrittura.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento XML è malformato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella raccolta delle informazioni per la verifica a lungo termine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Esauriti i tentativi possibili. PIN bloccato!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è stato possibile risalire alla CA emittente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è affidabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>risulta scaduto o non ancora valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>risulta revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errore nella verifica CRL dello stato di revoca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stato di revoca non verificabile per problemi con la connessione a Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errore nella verifica OCSP dello stato di revoca: non sono state trovate le URL da interrogare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errore nella verifica OCSP dello stato di revoca: riposta del server errata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lo stato di revoca OCSP è stato verificato ma risulta sconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non presenta l&apos;attributo di non ripudio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non presenta l&apos;estensione &quot;keyUsage&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non ha un valore valido per l&apos;estensione &quot;keyUsage&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;estensione &quot;keyUsage&quot; non è marcata come &quot;critica&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span&gt;&lt;b&gt;Errore!&lt;/b&gt; Il certificato selezionato presenta uno o più problemi:&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmatario: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (il certificato ha validità legale)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (il certificato non ha validità legale)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ragione:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Località:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp aggiunto correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile firmare il file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 è stato firmato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvarlo in modo sicuro: il file firmato è in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvato in modo sicuro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file è pronto per la cifratura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvato in: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile procedere con l&apos;operazione di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file precedentemente firmato è stato salvato in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile eliminare in maniera sicura il file %1. Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile preparare il file %1 per l&apos;aggiunta della firma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il report in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvataggio report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report salvato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato: l&apos;operazione è stata interrotta dall&apos;utente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 non è stato firmato: l&apos;operazione si è interrotta per l&apos;errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione interrotta dall&apos;utente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare i file nella cartella %1.&lt;br&gt;Controllare che la cartella non sia protetta da scrittura e che il disco non sia pieno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non è una busta firmata (P7M) valida.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageLoading</name>
    <message>
        <source>Lettura della configurazione in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lettura della configurazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendere</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPagePdfDefaultSettings</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina di firma:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A partire dalla prima pagina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A partire dall&apos;ultima pagina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ragione:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Località:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timbro:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Dimensioni massime 1024x768 px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati certificato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organizational Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati utente:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambia le impostazioni salvate per la firma grafica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPagePdfView</name>
    <message>
        <source>Firma Pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni per la firma Pdf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPagePin</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserimento PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-text-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-text-l</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invia richiesta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta di un nuovo codice OTP disponibile tra %1 secondi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci il PIN della carta per il certificato scelto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserimento OTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci il codice OTP ricevuto via SMS al numero cellulare indicato in fase di registrazione
per il certificato: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La ricezione del codice OTP via SMS potrebbe richiedere qualche minuto.&lt;br/&gt; In caso di mancata ricezione, è possibile richiedere un nuovo codice OTP.&lt;br/&gt; In caso di disservizio prolungato, contattare il </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>servizio di assistenza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premere il pulsante per richiedere un nuovo codice OTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è possibile richiedere altri codici OTP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageSignInput</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezionare il certificato. Se il certificato è a validità legale è necessario esaminare il documento per poter effettuare la firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configura Firma Remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci il PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ottieni PIN da App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilizza il servizio TSL per la verifica del certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva in modo sicuro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra il documento al termine della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distruggi il documento al termine della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipologia di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impronta del documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi policy di firma (profilo -EPES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiedi timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>importazioni cades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi firma congiunta ai file P7M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codifica in Base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separa la firma dal documento (firma &quot;detached&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crea contenitore ASiC (profilo &quot;simple&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorpora informazioni di verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato CAdES-LTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato CAdES-LTA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>importazioni pades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma invisibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma grafica (modalità avanzata)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma grafica (con opzioni di default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifica opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato PAdES-LTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato PAdES-LTA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>importazioni xades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAdES @firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni avanzate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato XAdES-LTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserisci informazioni per la verifica (formato XAdES-LTA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica multipla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire l&apos;OTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiunta firma al file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controfirma del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva come:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busta crittografica P7M (CAdES-Bes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busta crittografica P7M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF (Basic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF (BES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi la firma al PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato senza validità legale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato a validità legale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .M7M (con firma in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .TSD (con firma in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .P7M (con documento firmato e marcato temporalmente)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato .TSR (senza documento in allegato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per incorporare le informazioni di verifica è necessario richiedere una marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La funzionalità CAdES LT/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La funzionalità XAdES LT/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La funzionalità PAdES LTV/LTA è stata disabilitata in quanto non è possibile ricostruire la catena di certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verranno firmati i seguenti file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Esaminato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Non esaminato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busta P7M (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAdES (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAdES (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati rilevati Certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricarica Certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configura Certificati Remoti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun servizio di marcatura temporale configurato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore relativo al certificato di firma.
Si prega di contattare il customer care Brevisca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è possibile salvare il file con lo stesso nome del file d&apos;ingresso.
Selezionare un nuovo nome file per continuare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La cartella di destinazione non esiste.Vuoi crearla?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file esiste già. Vuoi sovrascriverlo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scade il %1, emesso da %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageSignWait</name>
    <message>
        <source>Firma in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma del documento in corso. Attendere...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo rimanente stimato: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma del file %1 in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interruzione in corso: si attende la fine della firma del file in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file successivo attende la risposta alla domanda di interruzione</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageSignWarning</name>
    <message>
        <source>Firma del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri documento...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avviso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si sta firmando con un certificato a validità legale.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento potrebbe contenere degli elementi attivi che potrebbero variarne il contenuto.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario esaminare i documenti prima di poter continuare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario esaminare il file prima di poter continuare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dichiaro di aver preso visione dei documenti, di sottoscriverne il contenuto e di essere
consapevole della validità ai sensi di legge della firma apposta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dichiaro di aver preso visione del documento, di sottoscriverne il contenuto e di essere
consapevole della validità ai sensi di legge della firma apposta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span&gt;&lt;b&gt;Attenzione!&lt;/b&gt; Il certificato selezionato presenta uno o più problemi:&lt;/span&gt;&lt;ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non ha validità legale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span&gt;Cliccare su &apos;%1&apos; per proseguire o su &apos;%2&apos; per scegliere un altro certificato.&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verranno firmati i seguenti file:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageSignatureMode</name>
    <message>
        <source>WizardPage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma con dispositivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;La modalità &lt;span style=&quot; font-weight:600;&quot;&gt;Firma con dispositivo&lt;/span&gt; consente di apporre una firma digitale servendosi di un dispositivo crittografico (&lt;span style=&quot; font-weight:600;&quot;&gt;smart card&lt;/span&gt; o &lt;span style=&quot; font-weight:600;&quot;&gt;token&lt;/span&gt;).&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;La modalità &lt;span style=&quot; font-weight:600;&quot;&gt;Firma remota&lt;/span&gt; consente di apporre una firma digitale contattando un servizio di firma presso un&apos;&lt;span style=&quot; font-weight:600;&quot;&gt;Autorità di Certificazione.&lt;/span&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricorda questa scelta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezione modalità di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezione della modalità di apposizione della firma</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPageTimestamp</name>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servizio di Timestamp:</source>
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
        <source>servizio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun servizio di timestamp configurato</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSignWizard</name>
    <message>
        <source>Firmatore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma</source>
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
        <source>Troppe carte presenti nei lettori.
Rimuovere le carte da non utilizzare e riprovare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carta non è riconsociuta.
Potrebbero non essere installate le librerie per la carta.
Inserire una carta valida e riprovare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario inserire il PIN per elencare i certificati
Carta inserita in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserimento PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessuna carta riconosciuta.
Carta non presente oppure non riconosciuta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carta non presente.
Inserisci la carta e ritenta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credenziali invalide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore di connessione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore generico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario attendere la ricezione di un nuovo codice OTP per procedere con la firma del file &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 di %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrompere la firma?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma del file in corso non può essere interrotta e verrà completata; i file successivi non saranno firmati.
Interrompere l&apos;operazione?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignCommandLine</name>
    <message>
        <source>nessun file da firmare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 senza il file da firmare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--massive-input senza file da firmare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--outdir senza la cartella di destinazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessun file da firmare in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignWizardPage</name>
    <message>
        <source>L&apos;applicazione che invia il PIN non può essere utilizzata con questa finestra: inserire il PIN a mano.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisibleSignature</name>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile copiare il timbro nella cartella dei dati: resta indicato il file originale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlSignatureWidget</name>
    <message>
        <source>Nodo selezionato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli nodo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributi del nodo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valore del nodo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il nodo selezionato non è valido per la firma</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
