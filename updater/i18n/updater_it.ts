<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>QObject</name>
    <message>
        <location filename="../updater.cpp" line="481"/>
        <source>Per procedere alla copia inserire le credenziali di amministratore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <location filename="../updater.ui" line="9"/>
        <location filename="../updater.cpp" line="73"/>
        <location filename="../updater.cpp" line="74"/>
        <source>Updater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.ui" line="23"/>
        <location filename="../updater.ui" line="46"/>
        <source>Caricamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.ui" line="58"/>
        <source>Dettagli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.ui" line="98"/>
        <source>Nascondi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.ui" line="103"/>
        <source>Termina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="78"/>
        <source>Mi&amp;nimizza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="79"/>
        <source>&amp;Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="81"/>
        <source>&amp;Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="300"/>
        <location filename="../updater.cpp" line="377"/>
        <source>Avviso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="311"/>
        <source>E&apos; presente un aggiornamento non critico.
Vuoi procedere al download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="317"/>
        <source>Fine Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="318"/>
        <source>Terminato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="322"/>
        <source>Aggiornamenti non necessari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="327"/>
        <source>Aggiornamenti scaricati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="336"/>
        <source>Si è verificato un errore durante l&apos;operazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="343"/>
        <source>E&apos; stato scaricato un aggiornamento.
Vuoi applicarlo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updater.cpp" line="371"/>
        <source>E&apos; necessario terminare i seguenti processi per continuare.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdaterThread</name>
    <message>
        <location filename="../updaterthread.cpp" line="35"/>
        <source>Inizializzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="36"/>
        <source>Controllo versione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="37"/>
        <source>Controllo file pre-esistenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="38"/>
        <source>Cancellazione file non necessari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="39"/>
        <source>Download aggiornamenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="40"/>
        <source>Finalizzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="42"/>
        <source>Scrittura file %1 su %2 (%3%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="43"/>
        <source>Scrittura file batch...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="44"/>
        <source>Scrittura header...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="45"/>
        <source>Errore:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="46"/>
        <source>File %1 scaricato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="47"/>
        <source>File %1 scaricato (hash:%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="48"/>
        <source>Richiesta da: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="49"/>
        <source>Versione remota: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="50"/>
        <source>Versione successiva: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="51"/>
        <source>File di configurazione non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="52"/>
        <source>File di configurazione errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="53"/>
        <source>Errore nella risposta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="54"/>
        <source>Formato della risposta errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="55"/>
        <source>File di versione errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../updaterthread.cpp" line="107"/>
        <source>Fase %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
