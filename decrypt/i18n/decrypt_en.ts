<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>DecryptCardLoadPage</name>
    <message>
        <source>Lettura delle carte...</source>
        <translation>Reading the cards...</translation>
    </message>
    <message>
        <source>Lettura delle carte in corso</source>
        <translation>Reading the cards</translation>
    </message>
</context>
<context>
    <name>DecryptFinalPage</name>
    <message>
        <source>Analisi del file in corso</source>
        <translation>Analysing the file</translation>
    </message>
    <message>
        <source>Apri contenuto</source>
        <translation>Open content</translation>
    </message>
    <message>
        <source>Salva contenuto...</source>
        <translation>Save content...</translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation>Decrypt</translation>
    </message>
    <message>
        <source>Il file è stato decifrato correttamente</source>
        <translation>The file was decrypted successfully</translation>
    </message>
    <message>
        <source>E&apos; possibile aprire il contenuto o salvarlo.</source>
        <translation>You can open the content or save it.</translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation>The operation could not be completed</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation>Error reading the content</translation>
    </message>
    <message>
        <source>Apertura del file in corso...</source>
        <translation>Opening the file...</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Creazione del file in corso...</source>
        <translation>Creating the file...</translation>
    </message>
    <message>
        <source>Salvataggio contenuto</source>
        <translation>Saving the content</translation>
    </message>
    <message>
        <source>Contenuto salvato correttamente</source>
        <translation>Content saved successfully</translation>
    </message>
    <message>
        <source>Non è stato possibile eliminare in maniera sicura il file di contentuto creato %1. Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.</source>
        <translation>The content file created, %1, could not be deleted securely. Close every application that may be using it and try again.</translation>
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
        <source>Il file non è cifrato.</source>
        <translation>The file is not encrypted.</translation>
    </message>
    <message>
        <source>Il PKCS#12 non contiene chiavi per decifrare il contenuto</source>
        <translation>The PKCS#12 file holds no key to decrypt the content</translation>
    </message>
    <message>
        <source>La password inserita per il PKCS#12 non è corretta.</source>
        <translation>The password entered for the PKCS#12 file is not correct.</translation>
    </message>
    <message>
        <source>Errore </source>
        <translation>Error </translation>
    </message>
</context>
<context>
    <name>DecryptMessages</name>
    <message>
        <source>La chiave privata non può essere utilizzata per la decifratura</source>
        <translation>The private key cannot be used for decryption</translation>
    </message>
    <message>
        <source>Non è presente una chiave privata associata al certificato selezionato.</source>
        <translation>The selected certificate has no private key.</translation>
    </message>
    <message>
        <source>Il file cifrato è danneggiato: non è stato possibile decifrarne il contenuto.</source>
        <translation>The encrypted file is damaged: its content could not be decrypted.</translation>
    </message>
    <message>
        <source>Il file cifrato è incompleto: è stato troncato.</source>
        <translation>The encrypted file is incomplete: it was truncated.</translation>
    </message>
</context>
<context>
    <name>DecryptP12Page</name>
    <message>
        <source>Percorso del file PKCS#12:</source>
        <translation>PKCS#12 file path:</translation>
    </message>
    <message>
        <source>Sfoglia...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Inserire la password:</source>
        <translation>Enter the password:</translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation>Decrypt</translation>
    </message>
    <message>
        <source>Utilizza un PKCS#12 per la decifra</source>
        <translation>Use a PKCS#12 file to decrypt</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il path del PKCS#12 inserito non esiste</source>
        <translation>The PKCS#12 path entered does not exist</translation>
    </message>
    <message>
        <source>PKCS#12 files (*.p12)</source>
        <translation>PKCS#12 files (*.p12)</translation>
    </message>
    <message>
        <source>PFX files (*.pfx)</source>
        <translation>PFX files (*.pfx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>DecryptPage</name>
    <message>
        <source>Inserire il PIN:</source>
        <translation>Enter the PIN:</translation>
    </message>
    <message>
        <source>Dettagli certificato...</source>
        <translation>Certificate details...</translation>
    </message>
    <message>
        <source>Algoritmo di cifra:</source>
        <translation>Encryption algorithm:</translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation>Decrypt</translation>
    </message>
    <message>
        <source>Inserire il PIN per %1:</source>
        <translation>Enter the PIN for %1:</translation>
    </message>
    <message>
        <source>Algoritmo di cifra: %1 + %2</source>
        <translation>Encryption algorithm: %1 + %2</translation>
    </message>
</context>
<context>
    <name>DecryptWizard</name>
    <message>
        <source>RSA Encryption</source>
        <translation>RSA Encryption</translation>
    </message>
    <message>
        <source>MD5 RSA Encryption</source>
        <translation>MD5 RSA Encryption</translation>
    </message>
    <message>
        <source>SHA1 RSA Encryption</source>
        <translation>SHA1 RSA Encryption</translation>
    </message>
    <message>
        <source>SHA256 RSA Encryption</source>
        <translation>SHA256 RSA Encryption</translation>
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
    <message>
        <source>Decifra</source>
        <translation>Decrypt</translation>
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
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Usa PKCS#12...</source>
        <translation>Use PKCS#12...</translation>
    </message>
    <message>
        <source>Il file in ingresso non esiste</source>
        <translation>The input file does not exist</translation>
    </message>
    <message>
        <source>Non sono state trovate carte in grado di decifrare il documento.
Inserire una o più carte adatte e riprovare.</source>
        <translation>No card able to decrypt the document was found.
Insert one or more suitable cards and try again.</translation>
    </message>
    <message>
        <source>Per decifrare utilizzando un file PKCS#12 selezionare &apos;Usa PKCS#12&apos;</source>
        <translation>To decrypt with a PKCS#12 file select &apos;Use PKCS#12&apos;</translation>
    </message>
</context>
</TS>
