<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>DecryptCardLoadPage</name>
    <message>
        <source>Lettura delle carte...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lettura delle carte in corso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecryptFinalPage</name>
    <message>
        <source>Analisi del file in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva contenuto...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file è stato decifrato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; possibile aprire il contenuto o salvarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apertura del file in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Creazione del file in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvataggio contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contenuto salvato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile eliminare in maniera sicura il file di contentuto creato %1. Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.</source>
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
        <source>Errore PKCS11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non è cifrato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il PKCS#12 non contiene chiavi per decifrare il contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La password inserita per il PKCS#12 non è corretta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecryptMessages</name>
    <message>
        <source>La chiave privata non può essere utilizzata per la decifratura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è presente una chiave privata associata al certificato selezionato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file cifrato è danneggiato: non è stato possibile decifrarne il contenuto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file cifrato è incompleto: è stato troncato.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecryptP12Page</name>
    <message>
        <source>Percorso del file PKCS#12:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sfoglia...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire la password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilizza un PKCS#12 per la decifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il path del PKCS#12 inserito non esiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PKCS#12 files (*.p12)</source>
        <translation>File PKCS#12 (*.p12)</translation>
    </message>
    <message>
        <source>PFX files (*.pfx)</source>
        <translation>File PFX (*.pfx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>DecryptPage</name>
    <message>
        <source>Inserire il PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli certificato...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di cifra:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire il PIN per %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di cifra: %1 + %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecryptWizard</name>
    <message>
        <source>RSA Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 RSA Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA1 RSA Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA256 RSA Encryption</source>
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
    <message>
        <source>Decifra</source>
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
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usa PKCS#12...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file in ingresso non esiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono state trovate carte in grado di decifrare il documento.
Inserire una o più carte adatte e riprovare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per decifrare utilizzando un file PKCS#12 selezionare &apos;Usa PKCS#12&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
