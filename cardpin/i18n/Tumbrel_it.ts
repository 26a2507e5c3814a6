<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Dialog</name>
    <message>
        <source>Gestione carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-size:8pt;&quot;&gt;Lettura informazioni carta...&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambio PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN attuale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuovo PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferma PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sblocco PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codice PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambio PUK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PUK attuale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuovo PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferma PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attiva carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Informazioni carta... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante l&apos;inizializzazione del motore interno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante la lettura della configurazione.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non riesco a trovare la funzione &apos;%1&apos;. Versione del motore non coerente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore interno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carta non inizializzata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione eseguita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;operazione richiesta è stata eseguita con successo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PUK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato rilevato alcun lettore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carta è già attiva.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la comunicazione con la carta.
Il %1 scelto potrebbe non essere supportato dalla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il Codice PUK è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il PUK attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il nuovo %1 contiene caratteri non validi.
Provare con un valore differente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La lunghezza del nuovo %1 non è valida.
Provare con un valore più lungo o più breve.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il %1 è scaduto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il PIN è bloccato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il PUK è bloccato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore di comunicazione: carta non rilevata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carta inserita non è riconosciuta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la comunicazione con la carta (codice %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 attuale errato, primo tentativo fallito. Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Rimangono %2 tentativi disponibili prima del suo blocco!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esauriti i tentativi possibili. %1 bloccato!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante la lettura delle informazioni della carta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informazioni carta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Informazioni carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oggetti presenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualizza oggetti privati...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Certificato&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Chiave pubblica&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Chiave privata&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Nessun oggetto presente&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserimento PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire il PIN per visualizzare gli oggetti privati</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QValidator</name>
    <message>
        <source>E&apos; possibile inserire solo valori numerici</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
