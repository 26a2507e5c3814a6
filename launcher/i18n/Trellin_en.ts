<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>MainWindow</name>
    <message>
        <source>Nessun collegamento configurato</source>
        <translation>No link configured</translation>
    </message>
    <message>
        <source>Elaborazione in corso ... </source>
        <translation>Processing ... </translation>
    </message>
    <message>
        <source>Attendere</source>
        <translation>Please wait</translation>
    </message>
</context>
<context>
    <name>OpenMultipleFilesCommand</name>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Trellin</name>
    <message>
        <source>Argomento sconosciuto: %1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>Manca il valore di %1</source>
        <translation>Missing value of %1</translation>
    </message>
    <message>
        <source>Manca --run COLLEGAMENTO</source>
        <translation>Missing --run LINK</translation>
    </message>
    <message>
        <source>Collegamento non trovato: %1</source>
        <translation>Link not found: %1</translation>
    </message>
    <message>
        <source>Tipo di comando sconosciuto: %1</source>
        <translation>Unknown command type: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>Il collegamento non indica alcun programma</source>
        <translation>The link names no program</translation>
    </message>
    <message>
        <source>Programma non trovato: %1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>%1 è una cartella, non un programma</source>
        <translation>%1 is a folder, not a program</translation>
    </message>
    <message>
        <source>Impossibile avviare %1: %2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>Il programma %1 è stato avviato, ma non è stato possibile scrivere il file %2</source>
        <translation>The program %1 was started, but the file %2 could not be written</translation>
    </message>
    <message>
        <source>Impossibile creare una cartella in %1: %2</source>
        <translation>Cannot create a folder in %1: %2</translation>
    </message>
    <message>
        <source>Impossibile copiare %1 in %2</source>
        <translation>Cannot copy %1 to %2</translation>
    </message>
</context>
<context>
    <name>Win64OpenFileCommand</name>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
</TS>
