<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>CopyThread</name>
    <message>
        <location filename="../copythread.cpp" line="182"/>
        <location filename="../copythread.cpp" line="433"/>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="183"/>
        <source>Errore nella parserizzazione del file index.bat. File assente o non formattato correttamente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="208"/>
        <source>Aggiornamento in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="223"/>
        <source>Aggiornamento interrotto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="235"/>
        <source>Aggiornamento completato.
Riavviare l&apos;applicazione per l&apos;utilizzo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="238"/>
        <source>Aggiornamento completato.
Rimuovere e reinserire il dispositivo per l&apos;utilizzo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="275"/>
        <location filename="../copythread.cpp" line="293"/>
        <source>Si è verificato un errore nella copia del file
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="308"/>
        <source>Si è verificato un errore nella cancellazione del file
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="384"/>
        <source>Copia file CDROM in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="411"/>
        <source>Aggiornamento CDROM in corso
NON RIMUOVERE IL DISPOSITIVO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="416"/>
        <source>Costruzione immagine in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="426"/>
        <source>Si è verificato un errore nell&apos;aggiornamento del CDROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../copythread.cpp" line="434"/>
        <source>Si è verificato un problema nell&apos;aggiornamento del CDROM&lt;br&gt;Potrebbe essere necessario riavviare il computer prima di ripetere l&apos;aggiornamento&lt;br&gt;&lt;a href=%1&gt;Clicca qui&lt;/a&gt; per ulteriori informazioni</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ferrish</name>
    <message>
        <location filename="../ferrish.ui" line="9"/>
        <source>Ferrish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ferrish.ui" line="19"/>
        <source>Copia dei file in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ferrish.ui" line="48"/>
        <source>Annulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ferrish.ui" line="54"/>
        <source>Fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ferrish.cpp" line="14"/>
        <source>Aggiornamento</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
