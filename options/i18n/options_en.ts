<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>CertificatesOptionsForm</name>
    <message>
        <source>Raccolta certificati</source>
        <translation>Certificate store</translation>
    </message>
    <message>
        <source>Affidabili (sola lettura)</source>
        <translation>Trusted (read-only)</translation>
    </message>
    <message>
        <source>TSA</source>
        <translation>TSA</translation>
    </message>
    <message>
        <source>Altre CA</source>
        <translation>Other CAs</translation>
    </message>
    <message>
        <source>Contatti personali</source>
        <translation>Personal contacts</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Importa da...</source>
        <translation>Import from...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Importa...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Servizio in linea</source>
        <translation>Online service</translation>
    </message>
    <message>
        <source>Ricerca (utilizzare il carattere &apos;*&apos; per cercare stringhe incomplete)</source>
        <translation>Search (use the character &apos;*&apos; to look for incomplete strings)</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Aggiungi alla raccolta</source>
        <translation>Add to the store</translation>
    </message>
    <message>
        <source>Aggiungi tutti alla raccolta</source>
        <translation>Add all to the store</translation>
    </message>
    <message>
        <source>Rimuovi dalla raccolta</source>
        <translation>Remove from the store</translation>
    </message>
    <message>
        <source>Certificati (*.cer *.crt)</source>
        <translation>Certificates (*.cer *.crt)</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>L&apos;indirizzo inserito non è valido</source>
        <translation>The address entered is not valid</translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Non sono stati trovati risultati.</source>
        <translation>No results were found.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella ricerca.</source>
        <translation>An error occurred during the search.</translation>
    </message>
    <message>
        <source>Clicca &apos;Cerca&apos; per effettuare una ricerca.</source>
        <translation>Click &apos;Search&apos; to search.</translation>
    </message>
</context>
<context>
    <name>DocViewer</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>&lt;non disponibile&gt;</source>
        <translation>&lt;not available&gt;</translation>
    </message>
</context>
<context>
    <name>EncryptOptionsForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Algoritmo di cifratura di default</source>
        <translation>Default encryption algorithm</translation>
    </message>
    <message>
        <source>Cartella per il salvataggio automatico di file cifrati</source>
        <translation>Folder for saving encrypted files automatically</translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>DES-EDE3-CBC</source>
        <translation>DES-EDE3-CBC</translation>
    </message>
    <message>
        <source>AES-256-CBC</source>
        <translation>AES-256-CBC</translation>
    </message>
    <message>
        <source>AES-128-CBC</source>
        <translation>AES-128-CBC</translation>
    </message>
</context>
<context>
    <name>GeneralOptionsForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Attiva il launcher in modalità avanzata (attiva al prossimo riavvio)</source>
        <translation>Run the launcher in advanced mode (from the next start)</translation>
    </message>
    <message>
        <source>Utilizza Sorvela</source>
        <translation>Use Sorvela</translation>
    </message>
    <message>
        <source>Modalità automatica ( QTB o smartcard )</source>
        <translation>Automatic mode ( QTB or smart card )</translation>
    </message>
    <message>
        <source>Senza QTB</source>
        <translation>Without QTB</translation>
    </message>
    <message>
        <source>Cancella cache CRL</source>
        <translation>Clear the CRL cache</translation>
    </message>
    <message>
        <source>Configurazione di default</source>
        <translation>Default configuration</translation>
    </message>
    <message>
        <source>Lingua di interfaccia</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>E&apos; necessario riavviare le applicazioni per effettuare il cambio lingua</source>
        <translation>The applications must be restarted for the language change to take effect</translation>
    </message>
    <message>
        <source>Disabilita l&apos;avvio automatico degli aggiornamenti</source>
        <translation>Disable the automatic start of updates</translation>
    </message>
    <message>
        <source>Avvia aggiornamento del software</source>
        <translation>Start the software update</translation>
    </message>
    <message>
        <source>Attenzione: l&apos;avvio dell&apos;aggiornamento software comporterà la chiusura del pannello delle opzioni</source>
        <translation>Warning: starting the software update closes the options panel</translation>
    </message>
    <message>
        <source>Avvia aggiornamento TSL</source>
        <translation>Start the TSL update</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Italiano</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Lista delle CA accreditate non aggiornata</source>
        <translation>List of accredited CAs not up to date</translation>
    </message>
    <message>
        <source>Lista delle CA accreditate aggiornata in data %1 valida fino al &lt;span style=&apos;color:%3;&apos;&gt;%2&lt;/span&gt;</source>
        <translation>List of accredited CAs updated on %1, valid until &lt;span style=&apos;color:%3;&apos;&gt;%2&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Non è possibile determinare lo stato di aggiornamento del software</source>
        <translation>The update state of the software cannot be determined</translation>
    </message>
    <message>
        <source>Il software risulta aggiornato</source>
        <translation>The software is up to date</translation>
    </message>
    <message>
        <source>Il software non risulta aggiornato</source>
        <translation>The software is not up to date</translation>
    </message>
</context>
<context>
    <name>OptionLoadingPage</name>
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
    <name>OptionsPage</name>
    <message>
        <source>Modifica opzioni per il Sorvela</source>
        <translation>Change the Sorvela options</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Generale</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Firma PDF</source>
        <translation>PDF signature</translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Marca temporale</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Gestione raccolta dei certificati</source>
        <translation>Certificate store management</translation>
    </message>
    <message>
        <source>Impossibile salvare le impostazioni nel file %1</source>
        <translation>The settings could not be saved in the file %1</translation>
    </message>
    <message>
        <source>Impossibile proteggere la password (%1): resta memorizzata quella precedente</source>
        <translation>The password could not be protected (%1): the previous one stays stored</translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Configurazione salvata correttamente</source>
        <translation>Configuration saved</translation>
    </message>
    <message>
        <source>Configurazione ripristinata correttamente</source>
        <translation>Configuration restored</translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation>Do you want to restore the default configuration?</translation>
    </message>
    <message>
        <source>Nessuna configurazione proxy rilevata</source>
        <translation>No proxy configuration detected</translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento: non è stato trovato l&apos;aggiornatore</source>
        <translation>The update cannot start: the updater was not found</translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento</source>
        <translation>The update cannot start</translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento: non è stato trovato l&apos;aggiornatore TSL</source>
        <translation>The update cannot start: the trusted-list updater was not found</translation>
    </message>
    <message>
        <source>Vuoi cancellare la cache delle CRL?</source>
        <translation>Do you want to delete the CRL cache?</translation>
    </message>
    <message>
        <source>Cache CRL cancellata con successo</source>
        <translation>CRL cache deleted</translation>
    </message>
    <message>
        <source>Errore nella cancellazione della cache CRL</source>
        <translation>The CRL cache could not be deleted</translation>
    </message>
    <message>
        <source>Le impostazioni relative a &quot;</source>
        <translation>The settings of &quot;</translation>
    </message>
    <message>
        <source>&quot; saranno cancellate e verranno ripristinate quelle di default. Vuoi continuare?</source>
        <translation>&quot; will be deleted and the defaults restored. Do you want to continue?</translation>
    </message>
    <message>
        <source>Library (*.so)</source>
        <translation>Library (*.so)</translation>
    </message>
    <message>
        <source>Impossibile leggere le impostazioni dal file %1: vengono mostrate le impostazioni predefinite.</source>
        <translation>Cannot read the settings from the file %1: the default settings are shown.</translation>
    </message>
    <message>
        <source>Il file illeggibile è stato conservato come %1; &quot;Salva&quot; scriverà un file nuovo.</source>
        <translation>The unreadable file was kept as %1; &quot;Save&quot; will write a new file.</translation>
    </message>
    <message>
        <source>Non è stato possibile conservarlo come %1.</source>
        <translation>It could not be kept as %1.</translation>
    </message>
</context>
<context>
    <name>OptionsWizard</name>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation>The resources are corrupted</translation>
    </message>
    <message>
        <source>Non è stato possibile leggere la configurazione</source>
        <translation>The configuration could not be read</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>PdfSignOptionsForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ProxyForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Proxy generico</source>
        <translation>Generic proxy</translation>
    </message>
    <message>
        <source>Nessun proxy</source>
        <translation>No proxy</translation>
    </message>
    <message>
        <source>Configurazione manuale</source>
        <translation>Manual configuration</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>SOCKS4</source>
        <translation>SOCKS4</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>File configurazione automatica (PAC)</source>
        <translation>Automatic configuration file (PAC)</translation>
    </message>
    <message>
        <source>Indirizzo del file PAC</source>
        <translation>PAC file address</translation>
    </message>
    <message>
        <source>Credenziali d&apos;accesso</source>
        <translation>Credentials</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Rileva</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>Proxy LDAP</source>
        <translation>LDAP proxy</translation>
    </message>
    <message>
        <source>Usa la configurazione generica</source>
        <translation>Use the generic configuration</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>RMConfigureAccountPanel</name>
    <message>
        <source>Configurazione account</source>
        <translation>Account configuration</translation>
    </message>
    <message>
        <source>&lt;b&gt;Credenziali utente&lt;/b&gt;</source>
        <translation>&lt;b&gt;User credentials&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Nome account</source>
        <translation>Account name</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Mostra PIN e password</source>
        <translation>Show PIN and password</translation>
    </message>
    <message>
        <source>Prova connessione</source>
        <translation>Test connection</translation>
    </message>
</context>
<context>
    <name>SignOptionsForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tipologia di firma predefinita</source>
        <translation>Default signature type</translation>
    </message>
    <message>
        <source>Modalità firma</source>
        <translation>Signature rule</translation>
    </message>
    <message>
        <source>Cartella di input per la firma multipla</source>
        <translation>Input folder for multiple signing</translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Cartella di output per la firma multipla</source>
        <translation>Output folder for multiple signing</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Modalità di firma predefinita&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Default signing mode&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Scegli ogni volta</source>
        <translation>Choose each time</translation>
    </message>
    <message>
        <source>Firma con dispositivo</source>
        <translation>Sign with a device</translation>
    </message>
    <message>
        <source>Firma remota</source>
        <translation>Remote signature</translation>
    </message>
    <message>
        <source>Seleziona la libreria PKCS#11 da utilizzare</source>
        <translation>Choose the PKCS#11 library to use</translation>
    </message>
    <message>
        <source>Abilita la cancellazione sicura dei file dopo la firma</source>
        <translation>Securely delete the files after signing</translation>
    </message>
    <message>
        <source>Blocca la procedura di firma in caso di certificato non affidabile</source>
        <translation>Stop signing when the certificate is not trusted</translation>
    </message>
    <message>
        <source>Blocca la procedura di firma in caso di certificato revocato</source>
        <translation>Stop signing when the certificate is revoked</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>In funzione dell&apos;input</source>
        <translation>Depending on the input</translation>
    </message>
    <message>
        <source>Firma P7M / Cades</source>
        <translation>P7M / CAdES signature</translation>
    </message>
    <message>
        <source>Firma PDF</source>
        <translation>PDF signature</translation>
    </message>
    <message>
        <source>Firma XML</source>
        <translation>XML signature</translation>
    </message>
    <message>
        <source>Deliberazione CNIPA 4/2005</source>
        <translation>CNIPA resolution 4/2005</translation>
    </message>
    <message>
        <source>Deliberazione CNIPA 45/2009</source>
        <translation>CNIPA resolution 45/2009</translation>
    </message>
    <message>
        <source>Automatica</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Firma Invisibile</source>
        <translation>Invisible signature</translation>
    </message>
    <message>
        <source>Firma Grafica</source>
        <translation>Visible signature</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il PKCS11 selezionato non è presente sul sistema</source>
        <translation>The chosen PKCS11 library is not on this system</translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation>Do you want to restore the default configuration?</translation>
    </message>
</context>
<context>
    <name>SignPdfOptionsForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Posizione della firma</source>
        <translation>Signature position</translation>
    </message>
    <message>
        <source>Dimensioni rettangolo di firma (in percentuale rispetto alle dimensioni della pagina)</source>
        <translation>Signature box size (as a percentage of the page size)</translation>
    </message>
    <message>
        <source>Altezza</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Larghezza</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Pagina</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Località</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Ragione</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Timbro</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Larghezza massima: 1024px&lt;br/&gt;Altezza massima: 768px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Maximum file size: 2MB&lt;br/&gt;Maximum width: 1024px&lt;br/&gt;Maximum height: 768px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation>Add date and time</translation>
    </message>
    <message>
        <source>Dati certificato</source>
        <translation>Certificate data</translation>
    </message>
    <message>
        <source>Common name (CN)</source>
        <translation>Common name (CN)</translation>
    </message>
    <message>
        <source>Organization (O)</source>
        <translation>Organization (O)</translation>
    </message>
    <message>
        <source>Organizational Unit (OU)</source>
        <translation>Organizational Unit (OU)</translation>
    </message>
    <message>
        <source>Titolo (T)</source>
        <translation>Title (T)</translation>
    </message>
    <message>
        <source>Serial number (SerialNumber)</source>
        <translation>Serial number (SerialNumber)</translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation>e-mail (E)</translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation>Country (C)</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>In alto a sinistra</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>In alto a destra</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>In basso a sinistra</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>In basso a destra</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non è stato possibile copiare il timbro nella cartella dei dati: resta indicato il file originale</source>
        <translation>The stamp could not be copied into the data folder: the original file stays in use</translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png)</source>
        <translation>Images (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>JPEG (*.jpg *.jpeg)</source>
        <translation>JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>*.png</source>
        <translation>*.png</translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation>The file exceeds the maximum sizes</translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation>Do you want to restore the default configuration?</translation>
    </message>
</context>
</TS>
