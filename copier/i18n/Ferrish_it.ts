<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>CopyThread</name>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento interrotto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento completato.
Riavviare l&apos;applicazione per l&apos;utilizzo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento completato.
Rimuovere e reinserire il dispositivo per l&apos;utilizzo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella copia del file
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella cancellazione del file
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copia file CDROM in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento CDROM in corso
NON RIMUOVERE IL DISPOSITIVO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Costruzione immagine in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;aggiornamento del CDROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un problema nell&apos;aggiornamento del CDROM&lt;br&gt;Potrebbe essere necessario riavviare il computer prima di ripetere l&apos;aggiornamento&lt;br&gt;&lt;a href=%1&gt;Clicca qui&lt;/a&gt; per ulteriori informazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella parserizzazione del file %1. File assente o non formattato correttamente.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ferrish</name>
    <message>
        <source>Ferrish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copia dei file in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamento</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
