<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>EncryptCommandLine</name>
    <message>
        <source>nessun file da cifrare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rootdir senza la cartella sorgente e quella di destinazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptFinalPage</name>
    <message>
        <source>Salva report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifratura conclusa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di cifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;algoritmo scelto per la cifratura non è supportato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore interno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione conclusa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile completare l&apos;operazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile cifrare il file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 è stato cifrato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvato in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file originale è stato distrutto in maniera sicura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile distruggere il file originale</source>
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
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il report nella cartella %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non esiste più: è stato spostato o eliminato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non è leggibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 non è stato cifrato: l&apos;operazione è stata interrotta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptOptionsPage</name>
    <message>
        <source>Salva come:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distruggi il documento originale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva in formato PEM</source>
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
        <source>Algoritmo di cifratura:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scegli le opzioni di cifratura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AES-128-CBC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P7E (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file esiste già vuoi sovrascriverlo?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptPage</name>
    <message>
        <source>Cod. Fisc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cognome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento contatti...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contatti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elenco in linea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importa da file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rimuovi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi tutti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rimuovi tutti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra per...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scegli i contatti per cui cifrare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi ai contatti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rimuovi dai contatti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (da smartcard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non sono stati trovati contatti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile caricare i contatti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I seguenti certificati non possono essere usati per la cifratura e non sono stati aggiunti:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificati (*.cer *.crt)</source>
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
    <message>
        <source>scaduto il %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>valido dal %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptWaitPage</name>
    <message>
        <source>Cifra in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendere che il file venga cifrato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra dei file in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifra del file in corso...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptWizard</name>
    <message>
        <source>Cifra</source>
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
        <source>Caricamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento contatti...</source>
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
        <source>L&apos;operazione di cifratura verrà interrotta. Continuare?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LdapSearchItem</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LdapSearchWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indirizzo dell&apos;elenco in linea</source>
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
        <source>Almeno una condizione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutte le condizioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
