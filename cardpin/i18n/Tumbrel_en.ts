<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Dialog</name>
    <message>
        <source>Gestione carta</source>
        <translation>Card management</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-size:8pt;&quot;&gt;Lettura informazioni carta...&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-size:8pt;&quot;&gt;Reading the card information...&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cambio PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>PIN attuale:</source>
        <translation>Current PIN:</translation>
    </message>
    <message>
        <source>Nuovo PIN:</source>
        <translation>New PIN:</translation>
    </message>
    <message>
        <source>Conferma PIN:</source>
        <translation>Confirm PIN:</translation>
    </message>
    <message>
        <source>Sblocco PIN</source>
        <translation>Unblock PIN</translation>
    </message>
    <message>
        <source>Codice PUK:</source>
        <translation>PUK code:</translation>
    </message>
    <message>
        <source>Cambio PUK</source>
        <translation>Change PUK</translation>
    </message>
    <message>
        <source>PUK attuale:</source>
        <translation>Current PUK:</translation>
    </message>
    <message>
        <source>Nuovo PUK:</source>
        <translation>New PUK:</translation>
    </message>
    <message>
        <source>Conferma PUK:</source>
        <translation>Confirm PUK:</translation>
    </message>
    <message>
        <source>Attiva carta</source>
        <translation>Activate card</translation>
    </message>
    <message>
        <source> Informazioni carta... </source>
        <translation> Card information... </translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Errore durante l&apos;inizializzazione del motore interno.</source>
        <translation>Error while starting the internal engine.</translation>
    </message>
    <message>
        <source>Errore durante la lettura della configurazione.</source>
        <translation>Error while reading the configuration.</translation>
    </message>
    <message>
        <source>Non riesco a trovare la funzione &apos;%1&apos;. Versione del motore non coerente.</source>
        <translation>Cannot find the function &apos;%1&apos;. The engine&apos;s version does not match.</translation>
    </message>
    <message>
        <source>Si è verificato un errore interno.</source>
        <translation>An internal error occurred.</translation>
    </message>
    <message>
        <source>Carta non inizializzata</source>
        <translation>Card not initialised</translation>
    </message>
    <message>
        <source>Operazione eseguita</source>
        <translation>Operation done</translation>
    </message>
    <message>
        <source>L&apos;operazione richiesta è stata eseguita con successo</source>
        <translation>The operation was carried out</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>PUK</source>
        <translation>PUK</translation>
    </message>
    <message>
        <source>Non è stato rilevato alcun lettore.</source>
        <translation>No reader found.</translation>
    </message>
    <message>
        <source>La carta è già attiva.</source>
        <translation>The card is already active.</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la comunicazione con la carta.
Il %1 scelto potrebbe non essere supportato dalla carta</source>
        <translation>An error occurred while talking to the card.
The card may not support the chosen %1</translation>
    </message>
    <message>
        <source>Il Codice PUK è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation>The PUK is wrong.
Warning: too many wrong tries may block the PUK!</translation>
    </message>
    <message>
        <source>Il PUK attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation>The current PUK is wrong.
Warning: too many wrong tries may block the PUK!</translation>
    </message>
    <message>
        <source>Il nuovo %1 contiene caratteri non validi.
Provare con un valore differente.</source>
        <translation>The new %1 holds characters that are not valid.
Try another value.</translation>
    </message>
    <message>
        <source>La lunghezza del nuovo %1 non è valida.
Provare con un valore più lungo o più breve.</source>
        <translation>The length of the new %1 is not valid.
Try a longer or shorter value.</translation>
    </message>
    <message>
        <source>Il %1 è scaduto.</source>
        <translation>The %1 has expired.</translation>
    </message>
    <message>
        <source>Il PIN è bloccato.</source>
        <translation>The PIN is blocked.</translation>
    </message>
    <message>
        <source>Il PUK è bloccato.</source>
        <translation>The PUK is blocked.</translation>
    </message>
    <message>
        <source>Errore di comunicazione: carta non rilevata.</source>
        <translation>Communication error: no card found.</translation>
    </message>
    <message>
        <source>La carta inserita non è riconosciuta.</source>
        <translation>The card is not recognised.</translation>
    </message>
    <message>
        <source>Si è verificato un errore durante la comunicazione con la carta (codice %1)</source>
        <translation>An error occurred while talking to the card (code %1)</translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il %1!</source>
        <translation>The current %1 is wrong.
Warning: too many wrong tries may block the %1!</translation>
    </message>
    <message>
        <source>%1 attuale errato, primo tentativo fallito. Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation>Current %1 wrong, first try failed. Warning: too many wrong tries may block the PIN!</translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Rimangono %2 tentativi disponibili prima del suo blocco!</source>
        <translation>The current %1 is wrong.
%2 tries are left before it is blocked!</translation>
    </message>
    <message>
        <source>Il %1 attuale è errato.
Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation>The current %1 is wrong.
Only one try is left before it is blocked!</translation>
    </message>
    <message>
        <source>Esauriti i tentativi possibili. %1 bloccato!</source>
        <translation>No tries left. %1 blocked!</translation>
    </message>
    <message>
        <source>Errore durante la lettura delle informazioni della carta.</source>
        <translation>Error while reading the card information.</translation>
    </message>
    <message>
        <source>Informazioni carta:</source>
        <translation>Card information:</translation>
    </message>
    <message>
        <source>N/D</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Informazioni carta</source>
        <translation>Card information</translation>
    </message>
    <message>
        <source>Oggetti presenti</source>
        <translation>Objects on the card</translation>
    </message>
    <message>
        <source>Visualizza oggetti privati...</source>
        <translation>Show private objects...</translation>
    </message>
    <message>
        <source>N/D</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>&lt;b&gt;Certificato&lt;/b&gt; con identificativo</source>
        <translation>&lt;b&gt;Certificate&lt;/b&gt; with id</translation>
    </message>
    <message>
        <source>&lt;b&gt;Chiave pubblica&lt;/b&gt; con identificativo</source>
        <translation>&lt;b&gt;Public key&lt;/b&gt; with id</translation>
    </message>
    <message>
        <source>&lt;b&gt;Chiave privata&lt;/b&gt; con identificativo</source>
        <translation>&lt;b&gt;Private key&lt;/b&gt; with id</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nessun oggetto presente&lt;/b&gt;</source>
        <translation>&lt;b&gt;No objects&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Inserimento PIN</source>
        <translation>PIN entry</translation>
    </message>
    <message>
        <source>Inserire il PIN per visualizzare gli oggetti privati</source>
        <translation>Enter the PIN to show the private objects</translation>
    </message>
</context>
<context>
    <name>QValidator</name>
    <message>
        <source>E&apos; possibile inserire solo valori numerici</source>
        <translation>Only digits can be entered</translation>
    </message>
</context>
</TS>
