<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Certificate</name>
    <message>
        <source>Provare ad aggiornare l&apos;Elenco Pubblico dei Certificatori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è affidabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; possibile effettuare &lt;a href=&quot;verifyondate&quot;&gt;verifica alla data&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma dell&apos;autorità di certificazione associata al certificato non è valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma del certificato di sottoscrizione è corrotta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di hashing non supportato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di hash impiegato per la sottoscrizione del certificato diverso da SHA-256</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La CRL non è attendibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore di connessione. Riprovare più tardi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non riporta i riferimenti per il recupero delle informazioni di revoca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informazione non presente nei dati LTV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha risposto correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato del firmatario non rispetta la Determinazione 189/2017 di AgID (art. 18 DL CNIPA 45/2009). Informazioni di revoca non disponibili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il distribution point non è supportato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;algoritmo non è supportato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma della CRL non è verificata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è predisposto per la verifica OCSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha informazioni sul certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Risposta OCSP fuori periodo di validità</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha rifiutato la richiesta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha restituito un errore interno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha risposto di ritentare successivamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha restituto un errore sconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server necessita di una richiesta firmata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha autorizzato la richiesta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non specificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La sicurezza della chiave privata è compromessa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La sicurezza della CA del certificato è compromessa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alcune informazioni del certificato sono state modificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è stato sostituito</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è più richiesto per le operazioni per il quale è stato emesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è sospeso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è stato rimosso dalla CRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privilegi ritirati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AA compormessa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ltnon disponibile&amp;gt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddd, dd MMMM yyyy &apos;alle&apos; hh:mm:ss UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per questo certificato è presente un limite di %1 %2 nelle transazioni.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è conservato dalla CA per almeno %1 anni.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La chiave privata associata al certificato è memorizzata in un dispositivo sicuro conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PKI Disclosure Statement (%2):&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;a href=&quot;openpds|%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato di %1 conforme al &lt;a href=&quot;regulation&quot;&gt;Regolamento UE 910/2014 (eIDAS)&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica all&apos;ora:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona una data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MassiveVerificationProgressBar</name>
    <message>
        <source>Verifica massiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-file corrente-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrompi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica del file &lt;b&gt;%1&lt;/b&gt; in corso...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interruzione della verifica in corso...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PathsSelectDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il primo path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il secondo path:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Verifica</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Signature</name>
    <message>
        <source>Il documento potrebbe essere stato alterato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il formato della firma non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file contiene una marca temporale non valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&apos; stato trovato un ulteriore certificato associato a questo firmatario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento potrebbe essere corrotto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il SubFilter non rientra tra i casi previsti dello standard PAdES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile trovare il certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato trovato il valore firmato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La chiave non corrisponde al certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile trovare la chiave di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è presente la chiave pubblica per la verifica della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è specificato il tempo di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I dati LTV (Long Term Validation) non sono validi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtro di firma sconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (busta CMS con più firmatari)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo contentuto non valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma presenta più di una marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il contentuto della firma presenta più di una marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La struttura PADES non è codificata in DER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma non è detached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (ByteRange non valido)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sono specificati più riferimenti temporali sul documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è usato per gli scopi specificati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il tipo di struttura PADES è errato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il policy identifier è invalido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard XAdES-BES (schema non validato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rilevati più valori differenti per l&apos;attributo signing-time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;attributo signing-time ha un valore ripetuto più volte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vai alla &lt;a href=&quot;showonsignature&quot;&gt;versione firmata&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento ha un formato non aderente al PDF (ISO 32000/2008)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>È stato utilizzato l&apos;algoritmo MD5 per la generazione della firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard XAdES-BES (formato del file non valido)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (uso di busta PKCS#1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compresenza degli attributi firmati signingCertificate e signingCertificateV2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante la verifica %1, dati LTV (Long Term Validation) non sono validi, perchè non protetti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore durante la verifica %1, dati LTV (Long Term Validation) non sono validi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è presente l&apos;attributo firmato contentType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato contentType)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è presente l&apos;attributo firmato messageDigest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato messageDigest)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato signingCertificate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma non contiene il certificato del firmatario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (busta CMS anomala)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-B (BES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-B (EPES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-XL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-LTV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-LTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-LT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.2 punto 5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.4. Informazioni di revoca non disponibili)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.1 punto 5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La tipologia di marca temporale non è valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è predisposto per la verifica OCSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di Agid (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo firmato contentType non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo firmato messageDigest non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma non è aderente allo standard XAdES-BES: assenza delle SignedProperties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estensione &quot;KeyUsage&quot; non marcata critica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo di non ripudio non presente nel certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso non esclusivo dell&apos;attributo di non ripudio nel certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto d DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto a DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 3 comma 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Campo agIDcert non presente nell&apos;estensione del certificato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto a)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto b DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo keyIdentifierper non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 14 comma 1 punto c DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.1 punto 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.1 punto 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.2 punto 4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(paragrafo 4.2 punto 5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto c)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto f)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 14 comma 1 punto a DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 3.1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La %1 non rispetta la Determinazione 189/2017 di Agid (art. 4 comma 2 DL CNIPA 45/2009)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La %1 non rispetta la Determinazione 147/2019 di Agid (par 3.1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 5.1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di AgID (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 147/2019 di AgID (par. 4.4). Informazioni di revoca non conformi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 12 comma 3 punto c)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(art. 12 comma 3 punto d)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la determinazione 147/2019 di Agid (par. 4.4). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(par. 4.1 punto 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Determinazione 189/2017 di AgID </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Determinazione 147/2019 di AgID </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingTime non è presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingTime non è in formato UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma non è aderente allo standard PAdES-BES richiesto dalla normativa europea (uso di subfilter diverso da ETSI.CAdES.detached)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributo firmato signingCertificateV2 non presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La %1 non è aderente allo standard CAdES-BES: mancanza del SigningCertificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La marca temporale risulta corrotta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAdES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>di marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>del firmatario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma è in formato %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma è in formato XML-DSig, senza le proprietà firmate di XAdES</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifyCommandLine</name>
    <message>
        <source>nessun file da verificare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rootdir senza la cartella da verificare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è una cartella</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessun file da verificare in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifyWindow</name>
    <message>
        <source>Verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dettagli certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostra dettagli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 non verificabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 non valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 presenta un problema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 valida solo se precedente al 30 giugno 2011</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La marca temporale è integra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma è integra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La marca temporale è integra, con avvertenze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma è integra, con avvertenze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La marca temporale non è integra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma non è integra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica di integrità in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il certificato è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il certificato non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il certificato è revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lo stato di revoca non è stato verificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il certificato non è revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lo stato di revoca non è determinabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data di verifica: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica di nuovo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica alla data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data di firma: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conforme alla normativa nazionale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non pienamente conforme alla normativa nazionale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conforme alla normativa europea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non pienamente conforme alla normativa europea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica del certificato non effettuata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica del certificato in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato è revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data di revoca: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lo stato di revoca non è stato verificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il certificato non è revocato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca non effettuata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca in corso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile verificare lo stato di revoca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRL del %1, prossimo aggiornamento %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autorità: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numero di serie: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algoritmo di hash: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato qualificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titolare:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soggetto:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codice fiscale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organizzazione:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emesso da:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numero di serie:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valido dal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valido fino al:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lettura del file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi controfirma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separa marca temporale...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi ai destinatari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampa report di verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva report di verifica...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualizza firma...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versione firmata...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiungi informazioni LTV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update trusted roots</source>
        <translation>Aggiornamento delle radici affidabili</translation>
    </message>
    <message>
        <source>Potrebbe essere stato pubblicato un aggiornamento dell&apos;Elenco Pubblico dei Certificatori.
Vuoi controllare?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file corrispondente alla marca temporale non è stato trovato.
Si desidera selezionarlo manualmente?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezione contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifica del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processo di verifica aderente alla determinazione emanata da AgID (determinazione 147/2019)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livello 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Livello %1 - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione completata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selezione contenuto - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutte le firme risultano valide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almeno una firma non valida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica integrità</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica stato di revoca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvataggio contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contenuto salvato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella costruzione della revisione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nel salvataggio del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file è stato salvato correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separa marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il file di contenuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona il file di marca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nel salvataggio dei file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I file sono stati salvati correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmatario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esito della verifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nella generazione del report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il report è stato salvato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile stampare il report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il visualizzatore è occupato.
Attendere la conclusione dell&apos;operazione corrente e riprovare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma selezionata non indica un riferimento utilizzabile dal programma di firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiunta certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato aggiunto correttamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;aggiunta del certificato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento modificato dopo la marca temporale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento modificato dopo la firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il documento è stato modificato dopo l&apos;ultima firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File non trovato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non esiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File non leggibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non può essere letto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessuna firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non contiene firme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato non riconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file non è in un formato di firma riconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificato del firmatario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controfirma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossibile stampare il report: pagina non visualizzabile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almeno una firma presenta un problema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non è un file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contenuto non trovato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file firmato dalla firma detached non è stato trovato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La marca temporale copre una versione precedente del documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La firma copre una versione precedente del documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non conforme alla normativa nazionale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingCertificate non è presente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;algoritmo SHA-1 è ammesso solo per le firme precedenti al 30 giugno 2011</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non conforme alla normativa europea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista dei firmatari:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
