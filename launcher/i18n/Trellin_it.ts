<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>MainWindow</name>
    <message>
        <source>Nessun collegamento configurato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elaborazione in corso ... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendere</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenMultipleFilesCommand</name>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>Trellin</name>
    <message>
        <source>Argomento sconosciuto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manca il valore di %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manca --run COLLEGAMENTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collegamento non trovato: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo di comando sconosciuto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il collegamento non indica alcun programma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programma non trovato: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 è una cartella, non un programma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile avviare %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il programma %1 è stato avviato, ma non è stato possibile scrivere il file %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile creare una cartella in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile copiare %1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Win64OpenFileCommand</name>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
</TS>
