<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>CopyThread</name>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Aggiornamento in corso...</source>
        <translation>Update in progress...</translation>
    </message>
    <message>
        <source>Aggiornamento interrotto</source>
        <translation>Update stopped</translation>
    </message>
    <message>
        <source>Aggiornamento completato.
Riavviare l&apos;applicazione per l&apos;utilizzo.</source>
        <translation>Update completed.
Restart the application to use it.</translation>
    </message>
    <message>
        <source>Aggiornamento completato.
Rimuovere e reinserire il dispositivo per l&apos;utilizzo.</source>
        <translation>Update completed.
Remove and reinsert the device to use it.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella copia del file
%1</source>
        <translation>An error occurred while copying the file
%1</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella cancellazione del file
%1</source>
        <translation>An error occurred while deleting the file
%1</translation>
    </message>
    <message>
        <source>Copia file CDROM in corso...</source>
        <translation>Copying the CD-ROM files...</translation>
    </message>
    <message>
        <source>Aggiornamento CDROM in corso
NON RIMUOVERE IL DISPOSITIVO</source>
        <translation>Updating the CD-ROM
DO NOT REMOVE THE DEVICE</translation>
    </message>
    <message>
        <source>Costruzione immagine in corso</source>
        <translation>Building the image</translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;aggiornamento del CDROM</source>
        <translation>An error occurred while updating the CD-ROM</translation>
    </message>
    <message>
        <source>Si è verificato un problema nell&apos;aggiornamento del CDROM&lt;br&gt;Potrebbe essere necessario riavviare il computer prima di ripetere l&apos;aggiornamento&lt;br&gt;&lt;a href=%1&gt;Clicca qui&lt;/a&gt; per ulteriori informazioni</source>
        <translation>A problem occurred while updating the CD-ROM&lt;br&gt;You may need to restart the computer before repeating the update&lt;br&gt;&lt;a href=%1&gt;Click here&lt;/a&gt; for more information</translation>
    </message>
    <message>
        <source>Errore nella parserizzazione del file %1. File assente o non formattato correttamente.</source>
        <translation>Error parsing the file %1. The file is missing or not formatted correctly.</translation>
    </message>
</context>
<context>
    <name>Ferrish</name>
    <message>
        <source>Ferrish</source>
        <translation>Ferrish</translation>
    </message>
    <message>
        <source>Copia dei file in corso</source>
        <translation>Copying the files</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Aggiornamento</source>
        <translation>Update</translation>
    </message>
</context>
</TS>
