<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Dialog</name>
    <message>
        <location filename="../dialog.ui" line="26"/>
        <source>Gestione carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="53"/>
        <source>&lt;p style=&quot;font-size:8pt;&quot;&gt;Lettura informazioni carta...&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="73"/>
        <source>Cambio PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="97"/>
        <source>PIN attuale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="117"/>
        <location filename="../dialog.ui" line="202"/>
        <location filename="../dialog.ui" line="366"/>
        <source>Nuovo PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="137"/>
        <location filename="../dialog.ui" line="222"/>
        <location filename="../dialog.ui" line="380"/>
        <source>Conferma PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="158"/>
        <source>Sblocco PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="182"/>
        <location filename="../dialog.ui" line="352"/>
        <source>Codice PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="243"/>
        <source>Cambio PUK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="267"/>
        <source>PUK attuale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="287"/>
        <source>Nuovo PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="307"/>
        <source>Conferma PUK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="328"/>
        <source>Attiva carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.ui" line="400"/>
        <source> Informazioni carta... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="235"/>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="243"/>
        <location filename="../dialog.cpp" line="321"/>
        <location filename="../dialog.cpp" line="559"/>
        <source>Errore durante l&apos;inizializzazione del motore interno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="249"/>
        <location filename="../dialog.cpp" line="257"/>
        <source>Errore durante la lettura della configurazione.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="332"/>
        <source>Non riesco a trovare la funzione &apos;%1&apos;. Versione del motore non coerente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="339"/>
        <source>Si è verificato un errore interno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="399"/>
        <source>Carta non inizializzata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="422"/>
        <source>Operazione eseguita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="423"/>
        <source>L&apos;operazione richiesta è stata eseguita con successo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="462"/>
        <location filename="../dialog.cpp" line="463"/>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="462"/>
        <location filename="../dialog.cpp" line="463"/>
        <source>PUK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="466"/>
        <source>Non è stato rilevato alcun lettore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="468"/>
        <source>La carta è già attiva.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="472"/>
        <source>Si è verificato un errore durante la comunicazione con la carta.
Il %1 scelto potrebbe non essere supportato dalla carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="480"/>
        <source>Il Codice PUK è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="482"/>
        <source>Il PUK attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il PUK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="485"/>
        <source>Il nuovo %1 contiene caratteri non validi.
Provare con un valore differente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="488"/>
        <source>La lunghezza del nuovo %1 non è valida.
Provare con un valore più lungo o più breve.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="492"/>
        <source>Il %1 è scaduto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="494"/>
        <source>Il PIN è bloccato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="494"/>
        <source>Il PUK è bloccato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="496"/>
        <source>Errore di comunicazione: carta non rilevata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="498"/>
        <source>La carta inserita non è riconosciuta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="502"/>
        <source>Si è verificato un errore durante la comunicazione con la carta (codice %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="514"/>
        <source>Il %1 attuale è errato.
Attenzione: troppi tentativi errati potrebbero bloccare il %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="532"/>
        <source>%1 attuale errato, primo tentativo fallito. Attenzione: troppi tentativi errati potrebbero bloccare il PIN!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="535"/>
        <source>Il %1 attuale è errato.
Rimangono %2 tentativi disponibili prima del suo blocco!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="543"/>
        <source>Il %1 attuale è errato.
Rimane un solo tentativo disponibile prima del suo blocco!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="550"/>
        <source>Esauriti i tentativi possibili. %1 bloccato!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="567"/>
        <source>Errore durante la lettura delle informazioni della carta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialog.cpp" line="618"/>
        <source>Informazioni carta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="11"/>
        <source>N/D</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <location filename="../infodialog.ui" line="14"/>
        <location filename="../infodialog.ui" line="20"/>
        <source>Informazioni carta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.ui" line="36"/>
        <source>Oggetti presenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.ui" line="64"/>
        <source>Visualizza oggetti privati...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="12"/>
        <source>N/D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="60"/>
        <source>&lt;b&gt;Certificato&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="62"/>
        <source>&lt;b&gt;Chiave pubblica&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="64"/>
        <source>&lt;b&gt;Chiave privata&lt;/b&gt; con identificativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="70"/>
        <source>&lt;b&gt;Nessun oggetto presente&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="86"/>
        <source>Inserimento PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../infodialog.cpp" line="87"/>
        <source>Inserire il PIN per visualizzare gli oggetti privati</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QValidator</name>
    <message>
        <location filename="../validator.cpp" line="26"/>
        <source>E&apos; possibile inserire solo valori numerici</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
