<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>EncryptCommandLine</name>
    <message>
        <source>nessun file da cifrare</source>
        <translation>no file to encrypt</translation>
    </message>
    <message>
        <source>--rootdir senza la cartella sorgente e quella di destinazione</source>
        <translation>--rootdir without the source and destination folders</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
</context>
<context>
    <name>EncryptFinalPage</name>
    <message>
        <source>Salva report</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Cifratura conclusa</source>
        <translation>Encryption finished</translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di cifra</source>
        <translation>The encryption module could not be loaded</translation>
    </message>
    <message>
        <source>L&apos;algoritmo scelto per la cifratura non è supportato</source>
        <translation>The chosen encryption algorithm is not supported</translation>
    </message>
    <message>
        <source>Errore interno</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Operazione conclusa</source>
        <translation>Operation finished</translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation>The operation could not be completed</translation>
    </message>
    <message>
        <source>Non è stato possibile cifrare il file %1</source>
        <translation>The file %1 could not be encrypted</translation>
    </message>
    <message>
        <source>Il file %1 è stato cifrato correttamente</source>
        <translation>The file %1 was encrypted successfully</translation>
    </message>
    <message>
        <source>Salvato in: %1</source>
        <translation>Saved in: %1</translation>
    </message>
    <message>
        <source>Il file originale è stato distrutto in maniera sicura</source>
        <translation>The original file was securely destroyed</translation>
    </message>
    <message>
        <source>Non è stato possibile distruggere il file originale</source>
        <translation>The original file could not be destroyed</translation>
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
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il report nella cartella %1</source>
        <translation>The report could not be saved in the folder %1</translation>
    </message>
    <message>
        <source>Il file non esiste più: è stato spostato o eliminato</source>
        <translation>The file no longer exists: it was moved or deleted</translation>
    </message>
    <message>
        <source>Il file non è leggibile</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation>Operation stopped</translation>
    </message>
    <message>
        <source>Il file %1 non è stato cifrato: l&apos;operazione è stata interrotta</source>
        <translation>The file %1 was not encrypted: the operation was stopped</translation>
    </message>
</context>
<context>
    <name>EncryptOptionsPage</name>
    <message>
        <source>Salva come:</source>
        <translation>Save as:</translation>
    </message>
    <message>
        <source>Distruggi il documento originale</source>
        <translation>Destroy the original document</translation>
    </message>
    <message>
        <source>Salva in formato PEM</source>
        <translation>Save in PEM format</translation>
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
        <source>Algoritmo di cifratura:</source>
        <translation>Encryption algorithm:</translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation>Encrypt</translation>
    </message>
    <message>
        <source>Scegli le opzioni di cifratura</source>
        <translation>Choose the encryption options</translation>
    </message>
    <message>
        <source>AES-128-CBC</source>
        <translation>AES-128-CBC</translation>
    </message>
    <message>
        <source>P7E (*.%1)</source>
        <translation>P7E (*.%1)</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il file esiste già vuoi sovrascriverlo?</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
</context>
<context>
    <name>EncryptPage</name>
    <message>
        <source>Cod. Fisc.</source>
        <translation>Tax code</translation>
    </message>
    <message>
        <source>email</source>
        <translation>email</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Cognome</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Caricamento contatti...</source>
        <translation>Loading contacts...</translation>
    </message>
    <message>
        <source>Contatti</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Elenco in linea</source>
        <translation>Online directory</translation>
    </message>
    <message>
        <source>Importa da file...</source>
        <translation>Import from file...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Rimuovi</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Aggiungi tutti</source>
        <translation>Add all</translation>
    </message>
    <message>
        <source>Rimuovi tutti</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>Cifra per...</source>
        <translation>Encrypt for...</translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation>Encrypt</translation>
    </message>
    <message>
        <source>Scegli i contatti per cui cifrare</source>
        <translation>Choose the contacts to encrypt for</translation>
    </message>
    <message>
        <source>Apri</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Aggiungi ai contatti</source>
        <translation>Add to contacts</translation>
    </message>
    <message>
        <source>Rimuovi dai contatti</source>
        <translation>Remove from contacts</translation>
    </message>
    <message>
        <source> (da smartcard)</source>
        <translation> (from smart card)</translation>
    </message>
    <message>
        <source>Non sono stati trovati contatti</source>
        <translation>No contacts were found</translation>
    </message>
    <message>
        <source>Non è stato possibile caricare i contatti</source>
        <translation>The contacts could not be loaded</translation>
    </message>
    <message>
        <source>I seguenti certificati non possono essere usati per la cifratura e non sono stati aggiunti:

</source>
        <translation>The following certificates cannot be used for encryption and were not added:

</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Certificati (*.cer *.crt)</source>
        <translation>Certificates (*.cer *.crt)</translation>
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
    <message>
        <source>scaduto il %1</source>
        <translation>expired on %1</translation>
    </message>
    <message>
        <source>valido dal %1</source>
        <translation>valid from %1</translation>
    </message>
</context>
<context>
    <name>EncryptWaitPage</name>
    <message>
        <source>Cifra in corso</source>
        <translation>Encrypting</translation>
    </message>
    <message>
        <source>Attendere che il file venga cifrato</source>
        <translation>Wait while the file is encrypted</translation>
    </message>
    <message>
        <source>Cifra dei file in corso...</source>
        <translation>Encrypting the files...</translation>
    </message>
    <message>
        <source>Cifra del file in corso...</source>
        <translation>Encrypting the file...</translation>
    </message>
</context>
<context>
    <name>EncryptWizard</name>
    <message>
        <source>Cifra</source>
        <translation>Encrypt</translation>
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
        <source>Caricamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Caricamento contatti...</source>
        <translation>Loading contacts...</translation>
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
        <source>L&apos;operazione di cifratura verrà interrotta. Continuare?</source>
        <translation>The encryption will be interrupted. Continue?</translation>
    </message>
</context>
<context>
    <name>LdapSearchItem</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>LdapSearchWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Indirizzo dell&apos;elenco in linea</source>
        <translation>Online directory address</translation>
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
        <source>Almeno una condizione</source>
        <translation>At least one condition</translation>
    </message>
    <message>
        <source>Tutte le condizioni</source>
        <translation>All conditions</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Common name</source>
        <translation>Common name</translation>
    </message>
</context>
</TS>
