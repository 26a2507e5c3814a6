<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>QObject</name>
    <message>
        <source>Per procedere alla copia inserire le credenziali di amministratore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Updater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caricamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nascondi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;nimizza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ripristina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avviso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; presente un aggiornamento non critico.
Vuoi procedere al download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fine Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamenti non necessari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiornamenti scaricati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore durante l&apos;operazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stato scaricato un aggiornamento.
Vuoi applicarlo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; necessario terminare i seguenti processi per continuare.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdaterThread</name>
    <message>
        <source>Inizializzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllo versione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllo file pre-esistenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellazione file non necessari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download aggiornamenti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizzazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrittura file %1 su %2 (%3%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrittura file batch...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrittura header...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 scaricato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 scaricato (hash:%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richiesta da: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versione remota: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versione successiva: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File di configurazione non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File di configurazione errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella risposta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato della risposta errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File di versione errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fase %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
