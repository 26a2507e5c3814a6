<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>CertificatesOptionsForm</name>
    <message>
        <source>Raccolta certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affidabili (sola lettura)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TSA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altre CA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contatti personali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importa da...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importa...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servizio in linea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricerca (utilizzare il carattere &apos;*&apos; per cercare stringhe incomplete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi alla raccolta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi tutti alla raccolta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rimuovi dalla raccolta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificati (*.cer *.crt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;indirizzo inserito non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati risultati.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella ricerca.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicca &apos;Cerca&apos; per effettuare una ricerca.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocViewer</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;non disponibile&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptOptionsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di cifratura di default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartella per il salvataggio automatico di file cifrati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DES-EDE3-CBC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AES-256-CBC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AES-128-CBC</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralOptionsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attiva il launcher in modalità avanzata (attiva al prossimo riavvio)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilizza Sorvela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modalità automatica ( QTB o smartcard )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senza QTB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancella cache CRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione di default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lingua di interfaccia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario riavviare le applicazioni per effettuare il cambio lingua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabilita l&apos;avvio automatico degli aggiornamenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avvia aggiornamento del software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione: l&apos;avvio dell&apos;aggiornamento software comporterà la chiusura del pannello delle opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avvia aggiornamento TSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italiano</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista delle CA accreditate non aggiornata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista delle CA accreditate aggiornata in data %1 valida fino al &lt;span style=&apos;color:%3;&apos;&gt;%2&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è possibile determinare lo stato di aggiornamento del software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il software risulta aggiornato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il software non risulta aggiornato</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionLoadingPage</name>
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
    <name>OptionsPage</name>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifica opzioni per il Sorvela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gestione raccolta dei certificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile salvare le impostazioni nel file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile proteggere la password (%1): resta memorizzata quella precedente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione salvata correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione ripristinata correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessuna configurazione proxy rilevata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento: non è stato trovato l&apos;aggiornatore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile avviare l&apos;aggiornamento: non è stato trovato l&apos;aggiornatore TSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuoi cancellare la cache delle CRL?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache CRL cancellata con successo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella cancellazione della cache CRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le impostazioni relative a &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; saranno cancellate e verranno ripristinate quelle di default. Vuoi continuare?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library (*.so)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile leggere le impostazioni dal file %1: vengono mostrate le impostazioni predefinite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file illeggibile è stato conservato come %1; &quot;Salva&quot; scriverà un file nuovo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile conservarlo come %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsWizard</name>
    <message>
        <source>Opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile leggere la configurazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PdfSignOptionsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProxyForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy generico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurazione manuale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOCKS4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Porta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File configurazione automatica (PAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indirizzo del file PAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credenziali d&apos;accesso</source>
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
    <message>
        <source>Rileva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy LDAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usa la configurazione generica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RMConfigureAccountPanel</name>
    <message>
        <source>Configurazione account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Credenziali utente&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome account</source>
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
    <message>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra PIN e password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prova connessione</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignOptionsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipologia di firma predefinita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modalità firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartella di input per la firma multipla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartella di output per la firma multipla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Modalità di firma predefinita&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scegli ogni volta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma con dispositivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma remota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona la libreria PKCS#11 da utilizzare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abilita la cancellazione sicura dei file dopo la firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocca la procedura di firma in caso di certificato non affidabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocca la procedura di firma in caso di certificato revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In funzione dell&apos;input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma P7M / Cades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliberazione CNIPA 4/2005</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliberazione CNIPA 45/2009</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma Invisibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma Grafica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il PKCS11 selezionato non è presente sul sistema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignPdfOptionsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posizione della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensioni rettangolo di firma (in percentuale rispetto alle dimensioni della pagina)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altezza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larghezza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Località</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ragione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timbro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dimensione massima file: 2MB&lt;br/&gt;Larghezza massima: 1024px&lt;br/&gt;Altezza massima: 768px&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire data e ora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dati certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common name (CN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization (O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organizational Unit (OU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titolo (T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number (SerialNumber)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail (E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paese (C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In alto a sinistra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In alto a destra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In basso a sinistra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In basso a destra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile copiare il timbro nella cartella dei dati: resta indicato il file originale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immagini (*.jpg *.jpeg *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non rispetta i limiti massimi delle dimensioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuoi ripristinare la configurazione di default?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
