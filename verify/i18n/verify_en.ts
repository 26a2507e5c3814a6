<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Certificate</name>
    <message>
        <source>Provare ad aggiornare l&apos;Elenco Pubblico dei Certificatori</source>
        <translation>Try updating the Public List of Certifiers</translation>
    </message>
    <message>
        <source>Il certificato non è affidabile</source>
        <translation>The certificate is not trusted</translation>
    </message>
    <message>
        <source>E&apos; possibile effettuare &lt;a href=&quot;verifyondate&quot;&gt;verifica alla data&lt;/a&gt;</source>
        <translation>You can &lt;a href=&quot;verifyondate&quot;&gt;verify at a date&lt;/a&gt;</translation>
    </message>
    <message>
        <source>La firma dell&apos;autorità di certificazione associata al certificato non è valida</source>
        <translation>The signature of the certificate&apos;s certification authority is not valid</translation>
    </message>
    <message>
        <source>La firma del certificato di sottoscrizione è corrotta</source>
        <translation>The signature of the signing certificate is corrupted</translation>
    </message>
    <message>
        <source>Algoritmo di hashing non supportato</source>
        <translation>Hashing algorithm not supported</translation>
    </message>
    <message>
        <source>Algoritmo di hash impiegato per la sottoscrizione del certificato diverso da SHA-256</source>
        <translation>The hash algorithm used to sign the certificate is not SHA-256</translation>
    </message>
    <message>
        <source>La CRL non è attendibile</source>
        <translation>The CRL is not trusted</translation>
    </message>
    <message>
        <source>Errore di connessione. Riprovare più tardi</source>
        <translation>Connection error. Try again later</translation>
    </message>
    <message>
        <source>Il certificato non riporta i riferimenti per il recupero delle informazioni di revoca</source>
        <translation>The certificate gives no reference for retrieving the revocation information</translation>
    </message>
    <message>
        <source>Informazione non presente nei dati LTV</source>
        <translation>Information missing from the LTV data</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha risposto correttamente</source>
        <translation>An OCSP check was attempted but the server did not answer correctly</translation>
    </message>
    <message>
        <source>Il certificato del firmatario non rispetta la Determinazione 189/2017 di AgID (art. 18 DL CNIPA 45/2009). Informazioni di revoca non disponibili</source>
        <translation>The signer&apos;s certificate does not comply with AgID Determination 189/2017 (art. 18 DL CNIPA 45/2009). Revocation information not available</translation>
    </message>
    <message>
        <source>Il distribution point non è supportato</source>
        <translation>The distribution point is not supported</translation>
    </message>
    <message>
        <source>L&apos;algoritmo non è supportato</source>
        <translation>The algorithm is not supported</translation>
    </message>
    <message>
        <source>La firma della CRL non è verificata</source>
        <translation>The signature of the CRL is not verified</translation>
    </message>
    <message>
        <source>Il certificato non è predisposto per la verifica OCSP</source>
        <translation>The certificate is not set up for OCSP checks</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha informazioni sul certificato</source>
        <translation>An OCSP check was attempted but the server has no information on the certificate</translation>
    </message>
    <message>
        <source>Risposta OCSP fuori periodo di validità</source>
        <translation>OCSP answer outside its validity period</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha rifiutato la richiesta</source>
        <translation>An OCSP check was attempted but the server refused the request</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha restituito un errore interno</source>
        <translation>An OCSP check was attempted but the server returned an internal error</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha risposto di ritentare successivamente</source>
        <translation>An OCSP check was attempted but the server asked to try again later</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server ha restituto un errore sconosciuto</source>
        <translation>An OCSP check was attempted but the server returned an unknown error</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server necessita di una richiesta firmata</source>
        <translation>An OCSP check was attempted but the server needs a signed request</translation>
    </message>
    <message>
        <source>E&apos; stata tentata la verifica OCSP ma il server non ha autorizzato la richiesta</source>
        <translation>An OCSP check was attempted but the server did not authorise the request</translation>
    </message>
    <message>
        <source>Non specificato</source>
        <translation>Unspecified</translation>
    </message>
    <message>
        <source>La sicurezza della chiave privata è compromessa</source>
        <translation>The security of the private key is compromised</translation>
    </message>
    <message>
        <source>La sicurezza della CA del certificato è compromessa</source>
        <translation>The security of the certificate&apos;s CA is compromised</translation>
    </message>
    <message>
        <source>Alcune informazioni del certificato sono state modificate</source>
        <translation>Some information of the certificate was changed</translation>
    </message>
    <message>
        <source>Il certificato è stato sostituito</source>
        <translation>The certificate was superseded</translation>
    </message>
    <message>
        <source>Il certificato non è più richiesto per le operazioni per il quale è stato emesso</source>
        <translation>The certificate is no longer needed for the purpose it was issued for</translation>
    </message>
    <message>
        <source>Il certificato è sospeso</source>
        <translation>The certificate is suspended</translation>
    </message>
    <message>
        <source>Il certificato è stato rimosso dalla CRL</source>
        <translation>The certificate was removed from the CRL</translation>
    </message>
    <message>
        <source>Privilegi ritirati</source>
        <translation>Privileges withdrawn</translation>
    </message>
    <message>
        <source>AA compormessa</source>
        <translation>AA compromised</translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>&amp;ltnon disponibile&amp;gt</source>
        <translation>&amp;ltnot available&amp;gt</translation>
    </message>
    <message>
        <source>dddd, dd MMMM yyyy &apos;alle&apos; hh:mm:ss UTC</source>
        <translation>dddd, d MMMM yyyy &apos;at&apos; hh:mm:ss UTC</translation>
    </message>
    <message>
        <source>Il certificato è conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation>The certificate complies with EU Regulation 910/2014 (eIDAS)</translation>
    </message>
    <message>
        <source>Per questo certificato è presente un limite di %1 %2 nelle transazioni.</source>
        <translation>This certificate has a transaction limit of %1 %2.</translation>
    </message>
    <message>
        <source>Il certificato è conservato dalla CA per almeno %1 anni.</source>
        <translation>The certificate is retained by the CA for at least %1 years.</translation>
    </message>
    <message>
        <source>La chiave privata associata al certificato è memorizzata in un dispositivo sicuro conforme al Regolamento UE 910/2014 (eIDAS)</source>
        <translation>The private key associated with the certificate is stored in a secure device that complies with EU Regulation 910/2014 (eIDAS)</translation>
    </message>
    <message>
        <source>PKI Disclosure Statement (%2):&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;a href=&quot;openpds|%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>PKI Disclosure Statement (%2):&lt;br/&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;a href=&quot;openpds|%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Certificato di %1 conforme al &lt;a href=&quot;regulation&quot;&gt;Regolamento UE 910/2014 (eIDAS)&lt;/a&gt;</source>
        <translation>%1 certificate compliant with &lt;a href=&quot;regulation&quot;&gt;EU Regulation 910/2014 (eIDAS)&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Verifica all&apos;ora:</source>
        <translation>Verify at the time:</translation>
    </message>
    <message>
        <source>Seleziona una data</source>
        <translation>Select a date</translation>
    </message>
</context>
<context>
    <name>MassiveVerificationProgressBar</name>
    <message>
        <source>Verifica massiva</source>
        <translation>Bulk verification</translation>
    </message>
    <message>
        <source>-file corrente-</source>
        <translation>-current file-</translation>
    </message>
    <message>
        <source>Interrompi</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Verifica del file &lt;b&gt;%1&lt;/b&gt; in corso...</source>
        <translation>Verifying the file &lt;b&gt;%1&lt;/b&gt;...</translation>
    </message>
    <message>
        <source>Interruzione della verifica in corso...</source>
        <translation>Stopping the verification...</translation>
    </message>
</context>
<context>
    <name>PathsSelectDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Seleziona il primo path:</source>
        <translation>Select the first path:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Seleziona il secondo path:</source>
        <translation>Select the second path:</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Verifica</source>
        <translation>Verify</translation>
    </message>
</context>
<context>
    <name>Signature</name>
    <message>
        <source>Il documento potrebbe essere stato alterato</source>
        <translation>The document may have been altered</translation>
    </message>
    <message>
        <source>Il formato della firma non è valido</source>
        <translation>The signature format is not valid</translation>
    </message>
    <message>
        <source>Il file contiene una marca temporale non valida</source>
        <translation>The file holds an invalid time stamp</translation>
    </message>
    <message>
        <source>E&apos; stato trovato un ulteriore certificato associato a questo firmatario</source>
        <translation>A further certificate of this signer was found</translation>
    </message>
    <message>
        <source>Il documento potrebbe essere corrotto</source>
        <translation>The document may be corrupted</translation>
    </message>
    <message>
        <source>Il SubFilter non rientra tra i casi previsti dello standard PAdES</source>
        <translation>The SubFilter is not among the cases of the PAdES standard</translation>
    </message>
    <message>
        <source>Non è stato possibile trovare il certificato</source>
        <translation>The certificate could not be found</translation>
    </message>
    <message>
        <source>Non è stato trovato il valore firmato</source>
        <translation>The signed value was not found</translation>
    </message>
    <message>
        <source>La chiave non corrisponde al certificato</source>
        <translation>The key does not match the certificate</translation>
    </message>
    <message>
        <source>Non è stato possibile trovare la chiave di firma</source>
        <translation>The signing key could not be found</translation>
    </message>
    <message>
        <source>Non è presente la chiave pubblica per la verifica della firma</source>
        <translation>The public key for verifying the signature is missing</translation>
    </message>
    <message>
        <source>Non è specificato il tempo di firma</source>
        <translation>The signing time is not given</translation>
    </message>
    <message>
        <source>I dati LTV (Long Term Validation) non sono validi</source>
        <translation>The LTV (Long Term Validation) data is not valid</translation>
    </message>
    <message>
        <source>Filtro di firma sconosciuto</source>
        <translation>Unknown signature filter</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (busta CMS con più firmatari)</source>
        <translation>The signature has a format the PAdES standard does not allow (CMS envelope with several signers)</translation>
    </message>
    <message>
        <source>Tipo contentuto non valido</source>
        <translation>Invalid content type</translation>
    </message>
    <message>
        <source>La firma presenta più di una marca temporale</source>
        <translation>The signature has more than one time stamp</translation>
    </message>
    <message>
        <source>Il contentuto della firma presenta più di una marca temporale</source>
        <translation>The signature&apos;s content has more than one time stamp</translation>
    </message>
    <message>
        <source>La struttura PADES non è codificata in DER</source>
        <translation>The PADES structure is not DER-encoded</translation>
    </message>
    <message>
        <source>La firma non è detached</source>
        <translation>The signature is not detached</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (ByteRange non valido)</source>
        <translation>The signature has a format the PAdES standard does not allow (invalid ByteRange)</translation>
    </message>
    <message>
        <source>Sono specificati più riferimenti temporali sul documento</source>
        <translation>The document gives several time references</translation>
    </message>
    <message>
        <source>Il certificato non è usato per gli scopi specificati</source>
        <translation>The certificate is not used for the purposes given</translation>
    </message>
    <message>
        <source>Il tipo di struttura PADES è errato</source>
        <translation>The PADES structure type is wrong</translation>
    </message>
    <message>
        <source>Il policy identifier è invalido</source>
        <translation>The policy identifier is invalid</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard XAdES-BES (schema non validato)</source>
        <translation>The signature has a format the XAdES-BES standard does not allow (schema not validated)</translation>
    </message>
    <message>
        <source>Rilevati più valori differenti per l&apos;attributo signing-time</source>
        <translation>Several different values found for the signing-time attribute</translation>
    </message>
    <message>
        <source>L&apos;attributo signing-time ha un valore ripetuto più volte</source>
        <translation>The signing-time attribute has a value repeated several times</translation>
    </message>
    <message>
        <source>Vai alla &lt;a href=&quot;showonsignature&quot;&gt;versione firmata&lt;/a&gt;</source>
        <translation>Go to the &lt;a href=&quot;showonsignature&quot;&gt;signed version&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Il documento ha un formato non aderente al PDF (ISO 32000/2008)</source>
        <translation>The document&apos;s format does not follow PDF (ISO 32000/2008)</translation>
    </message>
    <message>
        <source>È stato utilizzato l&apos;algoritmo MD5 per la generazione della firma</source>
        <translation>The MD5 algorithm was used to create the signature</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard XAdES-BES (formato del file non valido)</source>
        <translation>The signature has a format the XAdES-BES standard does not allow (invalid file format)</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (uso di busta PKCS#1)</source>
        <translation>The signature has a format the PAdES standard does not allow (PKCS#1 envelope used)</translation>
    </message>
    <message>
        <source>Compresenza degli attributi firmati signingCertificate e signingCertificateV2</source>
        <translation>The signed attributes signingCertificate and signingCertificateV2 are both present</translation>
    </message>
    <message>
        <source>Errore durante la verifica %1, dati LTV (Long Term Validation) non sono validi, perchè non protetti</source>
        <translation>Error while verifying the %1 signature: the LTV (Long Term Validation) data is not valid, because it is not protected</translation>
    </message>
    <message>
        <source>Errore durante la verifica %1, dati LTV (Long Term Validation) non sono validi</source>
        <translation>Error while verifying the %1 signature: the LTV (Long Term Validation) data is not valid</translation>
    </message>
    <message>
        <source>Non è presente l&apos;attributo firmato contentType</source>
        <translation>The signed attribute contentType is missing</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato contentType)</source>
        <translation>The signature has a format the declared PAdES-BES standard does not allow (the signed attribute contentType is missing)</translation>
    </message>
    <message>
        <source>Non è presente l&apos;attributo firmato messageDigest</source>
        <translation>The signed attribute messageDigest is missing</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato messageDigest)</source>
        <translation>The signature has a format the declared PAdES-BES standard does not allow (the signed attribute messageDigest is missing)</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato (mancanza dell&apos;attributo firmato signingCertificate)</source>
        <translation>The signature has a format the declared PAdES-BES standard does not allow (the signed attribute signingCertificate is missing)</translation>
    </message>
    <message>
        <source>La firma non contiene il certificato del firmatario</source>
        <translation>The signature does not hold the signer&apos;s certificate</translation>
    </message>
    <message>
        <source>La firma ha un formato non ammesso dallo standard PAdES (busta CMS anomala)</source>
        <translation>The signature has a format the PAdES standard does not allow (anomalous CMS envelope)</translation>
    </message>
    <message>
        <source>-B (BES)</source>
        <translation>-B (BES)</translation>
    </message>
    <message>
        <source>-B (EPES)</source>
        <translation>-B (EPES)</translation>
    </message>
    <message>
        <source>-T</source>
        <translation>-T</translation>
    </message>
    <message>
        <source>-C</source>
        <translation>-C</translation>
    </message>
    <message>
        <source>-X</source>
        <translation>-X</translation>
    </message>
    <message>
        <source>-XL</source>
        <translation>-XL</translation>
    </message>
    <message>
        <source>-LTV</source>
        <translation>-LTV</translation>
    </message>
    <message>
        <source>-LTA</source>
        <translation>-LTA</translation>
    </message>
    <message>
        <source>-Basic</source>
        <translation>-Basic</translation>
    </message>
    <message>
        <source>-LT</source>
        <translation>-LT</translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 2)</source>
        <translation>(paragraph 4.1 point 2)</translation>
    </message>
    <message>
        <source>(par. 4.2 punto 5)</source>
        <translation>(par. 4.2 point 5)</translation>
    </message>
    <message>
        <source>(par. 4.4. Informazioni di revoca non disponibili)</source>
        <translation>(par. 4.4. Revocation information not available)</translation>
    </message>
    <message>
        <source>(par. 4.1 punto 5)</source>
        <translation>(par. 4.1 point 5)</translation>
    </message>
    <message>
        <source>La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 2)</source>
        <translation>The %1 does not comply with CNIPA Resolution 45/2009 as amended (art. 4 para. 2)</translation>
    </message>
    <message>
        <source>La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 1)</source>
        <translation>The %1 does not comply with CNIPA Resolution 45/2009 as amended (art. 4 para. 1)</translation>
    </message>
    <message>
        <source>La tipologia di marca temporale non è valida</source>
        <translation>The time stamp type is not valid</translation>
    </message>
    <message>
        <source>Il certificato non è predisposto per la verifica OCSP</source>
        <translation>The certificate is not set up for OCSP checks</translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di Agid (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation>The signer&apos;s revocation list (CRL) does not comply with AgID Determination 189/2017 (art. 18 para. 5 DL CNIPA 45/2009). Revocation information not compliant. Verification at a date is not possible.</translation>
    </message>
    <message>
        <source>Attributo firmato contentType non presente</source>
        <translation>Signed attribute contentType missing</translation>
    </message>
    <message>
        <source>Attributo firmato messageDigest non presente</source>
        <translation>Signed attribute messageDigest missing</translation>
    </message>
    <message>
        <source>La firma non è aderente allo standard XAdES-BES: assenza delle SignedProperties</source>
        <translation>The signature does not follow the XAdES-BES standard: the SignedProperties are missing</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 2)</source>
        <translation>(amendment art. 12 para. 2)</translation>
    </message>
    <message>
        <source>Estensione &quot;KeyUsage&quot; non marcata critica</source>
        <translation>&quot;KeyUsage&quot; extension not marked critical</translation>
    </message>
    <message>
        <source>Attributo di non ripudio non presente nel certificato</source>
        <translation>Non-repudiation attribute missing from the certificate</translation>
    </message>
    <message>
        <source>Uso non esclusivo dell&apos;attributo di non ripudio nel certificato</source>
        <translation>Non-exclusive use of the non-repudiation attribute in the certificate</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 3)</source>
        <translation>(amendment art. 12 para. 3)</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 4)</source>
        <translation>(amendment art. 12 para. 4)</translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto d DL CNIPA 45/2009)</source>
        <translation>(art. 15 para. 1 point d DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto a DL CNIPA 45/2009)</source>
        <translation>(art. 15 para. 1 point a DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>(modifica art. 3 comma 1)</source>
        <translation>(amendment art. 3 para. 1)</translation>
    </message>
    <message>
        <source>(Campo agIDcert non presente nell&apos;estensione del certificato)</source>
        <translation>(agIDcert field missing from the certificate&apos;s extension)</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto a)</source>
        <translation>(amendment art. 12 para. 5 point a)</translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 4)</source>
        <translation>(paragraph 4.1 point 4)</translation>
    </message>
    <message>
        <source>(paragrafo 4.1 punto 1)</source>
        <translation>(paragraph 4.1 point 1)</translation>
    </message>
    <message>
        <source>(art. 15 comma 1 punto b DL CNIPA 45/2009)</source>
        <translation>(art. 15 para. 1 point b DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>Attributo keyIdentifierper non presente</source>
        <translation>keyIdentifier attribute missing</translation>
    </message>
    <message>
        <source>(art. 14 comma 1 punto c DL CNIPA 45/2009)</source>
        <translation>(art. 14 para. 1 point c DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>(par. 4.1 punto 3)</source>
        <translation>(par. 4.1 point 3)</translation>
    </message>
    <message>
        <source>(par. 4.1 punto 2)</source>
        <translation>(par. 4.1 point 2)</translation>
    </message>
    <message>
        <source>(par. 4.2 punto 4)</source>
        <translation>(par. 4.2 point 4)</translation>
    </message>
    <message>
        <source>(paragrafo 4.2 punto 5)</source>
        <translation>(paragraph 4.2 point 5)</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto c)</source>
        <translation>(amendment art. 12 para. 5 point c)</translation>
    </message>
    <message>
        <source>(modifica art. 12 comma 5 punto f)</source>
        <translation>(amendment art. 12 para. 5 point f)</translation>
    </message>
    <message>
        <source>(art. 14 comma 1 punto a DL CNIPA 45/2009)</source>
        <translation>(art. 14 para. 1 point a DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>(par. 3.1)</source>
        <translation>(par. 3.1)</translation>
    </message>
    <message>
        <source>La %1 non rispetta la Determinazione 189/2017 di Agid (art. 4 comma 2 DL CNIPA 45/2009)</source>
        <translation>The %1 does not comply with AgID Determination 189/2017 (art. 4 para. 2 DL CNIPA 45/2009)</translation>
    </message>
    <message>
        <source>La %1 non rispetta la Determinazione 147/2019 di Agid (par 3.1)</source>
        <translation>The %1 does not comply with AgID Determination 147/2019 (par 3.1)</translation>
    </message>
    <message>
        <source>(par. 5.1)</source>
        <translation>(par. 5.1)</translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi</source>
        <translation>The signer&apos;s revocation list (CRL) does not comply with CNIPA Resolution 45/2009 as amended (art. 18 para. 5). Revocation information not compliant</translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 189/2017 di AgID (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca non conformi</source>
        <translation>The signer&apos;s revocation list (CRL) does not comply with AgID Determination 189/2017 (art. 18 para. 5 DL CNIPA 45/2009). Revocation information not compliant</translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la Determinazione 147/2019 di AgID (par. 4.4). Informazioni di revoca non conformi</source>
        <translation>The signer&apos;s revocation list (CRL) does not comply with AgID Determination 147/2019 (par. 4.4). Revocation information not compliant</translation>
    </message>
    <message>
        <source>(art. 12 comma 3 punto c)</source>
        <translation>(art. 12 para. 3 point c)</translation>
    </message>
    <message>
        <source>(art. 12 comma 3 punto d)</source>
        <translation>(art. 12 para. 3 point d)</translation>
    </message>
    <message>
        <source>“La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation>“The signer&apos;s revocation list (CRL) does not comply with CNIPA Resolution 45/2009 as amended (art. 18 para. 5). Revocation information not compliant. Verification at a date is not possible.</translation>
    </message>
    <message>
        <source>La Lista di revoca (CRL) del firmatario non rispetta la determinazione 147/2019 di Agid (par. 4.4). Informazioni di revoca non conformi. Non è possibile effettuare la verifica alla data.</source>
        <translation>The signer&apos;s revocation list (CRL) does not comply with AgID Determination 147/2019 (par. 4.4). Revocation information not compliant. Verification at a date is not possible.</translation>
    </message>
    <message>
        <source>(par. 4.1 punto 4</source>
        <translation>(par. 4.1 point 4</translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii </source>
        <translation>The %1 certificate does not comply with CNIPA Resolution 45/2009 as amended </translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Determinazione 189/2017 di AgID </source>
        <translation>The %1 certificate does not comply with AgID Determination 189/2017 </translation>
    </message>
    <message>
        <source>Il certificato %1 non rispetta la Determinazione 147/2019 di AgID </source>
        <translation>The %1 certificate does not comply with AgID Determination 147/2019 </translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingTime non è presente</source>
        <translation>The signed attribute signingTime is missing</translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingTime non è in formato UTC</source>
        <translation>The signed attribute signingTime is not in UTC format</translation>
    </message>
    <message>
        <source>La firma non è aderente allo standard PAdES-BES richiesto dalla normativa europea (uso di subfilter diverso da ETSI.CAdES.detached)</source>
        <translation>The signature does not follow the PAdES-BES standard the European rules require (subfilter other than ETSI.CAdES.detached)</translation>
    </message>
    <message>
        <source>Attributo firmato signingCertificateV2 non presente</source>
        <translation>Signed attribute signingCertificateV2 missing</translation>
    </message>
    <message>
        <source>La %1 non è aderente allo standard CAdES-BES: mancanza del SigningCertificate</source>
        <translation>The %1 does not follow the CAdES-BES standard: the SigningCertificate is missing</translation>
    </message>
    <message>
        <source>La marca temporale risulta corrotta</source>
        <translation>The time stamp is corrupted</translation>
    </message>
    <message>
        <source>CAdES</source>
        <translation>CAdES</translation>
    </message>
    <message>
        <source>marca temporale</source>
        <translation>time stamp</translation>
    </message>
    <message>
        <source>firma</source>
        <translation>signature</translation>
    </message>
    <message>
        <source>di marca temporale</source>
        <translation>time stamp</translation>
    </message>
    <message>
        <source>del firmatario</source>
        <translation>signer&apos;s</translation>
    </message>
    <message>
        <source>La firma è in formato %1</source>
        <translation>The signature is in %1 format</translation>
    </message>
    <message>
        <source>La firma è in formato XML-DSig, senza le proprietà firmate di XAdES</source>
        <translation>The signature is in XML-DSig format, without the signed properties of XAdES</translation>
    </message>
</context>
<context>
    <name>VerifyCommandLine</name>
    <message>
        <source>nessun file da verificare</source>
        <translation>no file to verify</translation>
    </message>
    <message>
        <source>--rootdir senza la cartella da verificare</source>
        <translation>--rootdir without the folder to verify</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è una cartella</source>
        <translation>&quot;%1&quot; is not a folder</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>nessun file da verificare in %1</source>
        <translation>no file to verify in %1</translation>
    </message>
</context>
<context>
    <name>VerifyWindow</name>
    <message>
        <source>Verifica</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Dettagli certificato</source>
        <translation>Certificate details</translation>
    </message>
    <message>
        <source>Mostra dettagli</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>Marca temporale</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>%1 non verificabile</source>
        <translation>%1 not verifiable</translation>
    </message>
    <message>
        <source>%1 non valida</source>
        <translation>%1 not valid</translation>
    </message>
    <message>
        <source>%1 presenta un problema</source>
        <translation>%1 has a problem</translation>
    </message>
    <message>
        <source>%1 valida solo se precedente al 30 giugno 2011</source>
        <translation>%1 valid only if before 30 June 2011</translation>
    </message>
    <message>
        <source>%1 valida</source>
        <translation>%1 valid</translation>
    </message>
    <message>
        <source>La marca temporale è integra</source>
        <translation>The time stamp is intact</translation>
    </message>
    <message>
        <source>La firma è integra</source>
        <translation>The signature is intact</translation>
    </message>
    <message>
        <source>La marca temporale è integra, con avvertenze</source>
        <translation>The time stamp is intact, with warnings</translation>
    </message>
    <message>
        <source>La firma è integra, con avvertenze</source>
        <translation>The signature is intact, with warnings</translation>
    </message>
    <message>
        <source>La marca temporale non è integra</source>
        <translation>The time stamp is not intact</translation>
    </message>
    <message>
        <source>La firma non è integra</source>
        <translation>The signature is not intact</translation>
    </message>
    <message>
        <source>Verifica di integrità in corso</source>
        <translation>Checking integrity</translation>
    </message>
    <message>
        <source>il certificato è valido</source>
        <translation>the certificate is valid</translation>
    </message>
    <message>
        <source>il certificato non è valido</source>
        <translation>the certificate is not valid</translation>
    </message>
    <message>
        <source>il certificato è revocato</source>
        <translation>the certificate is revoked</translation>
    </message>
    <message>
        <source>lo stato di revoca non è stato verificato</source>
        <translation>the revocation status was not checked</translation>
    </message>
    <message>
        <source>il certificato non è revocato</source>
        <translation>the certificate is not revoked</translation>
    </message>
    <message>
        <source>lo stato di revoca non è determinabile</source>
        <translation>the revocation status cannot be determined</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Data di verifica: %1</source>
        <translation>Verification date: %1</translation>
    </message>
    <message>
        <source>Verifica di nuovo</source>
        <translation>Verify again</translation>
    </message>
    <message>
        <source>Verifica alla data</source>
        <translation>Verify at a date</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Data di firma: %1</source>
        <translation>Signing date: %1</translation>
    </message>
    <message>
        <source>Conforme alla normativa nazionale</source>
        <translation>Compliant with the national rules</translation>
    </message>
    <message>
        <source>Non pienamente conforme alla normativa nazionale</source>
        <translation>Not fully compliant with the national rules</translation>
    </message>
    <message>
        <source>Conforme alla normativa europea</source>
        <translation>Compliant with the European rules</translation>
    </message>
    <message>
        <source>Non pienamente conforme alla normativa europea</source>
        <translation>Not fully compliant with the European rules</translation>
    </message>
    <message>
        <source>Verifica del certificato non effettuata</source>
        <translation>Certificate check not done</translation>
    </message>
    <message>
        <source>Verifica del certificato in corso</source>
        <translation>Checking the certificate</translation>
    </message>
    <message>
        <source>Il certificato è valido</source>
        <translation>The certificate is valid</translation>
    </message>
    <message>
        <source>Il certificato non è valido</source>
        <translation>The certificate is not valid</translation>
    </message>
    <message>
        <source>Il certificato è revocato</source>
        <translation>The certificate is revoked</translation>
    </message>
    <message>
        <source>Motivo: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Data di revoca: %1</source>
        <translation>Revocation date: %1</translation>
    </message>
    <message>
        <source>Lo stato di revoca non è stato verificato</source>
        <translation>The revocation status was not checked</translation>
    </message>
    <message>
        <source>Il certificato non è revocato</source>
        <translation>The certificate is not revoked</translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca non effettuata</source>
        <translation>Revocation status check not done</translation>
    </message>
    <message>
        <source>Verifica dello stato di revoca in corso</source>
        <translation>Checking the revocation status</translation>
    </message>
    <message>
        <source>Non è stato possibile verificare lo stato di revoca</source>
        <translation>The revocation status could not be checked</translation>
    </message>
    <message>
        <source>CRL del %1, prossimo aggiornamento %2</source>
        <translation>CRL of %1, next update %2</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Autorità: %1</source>
        <translation>Authority: %1</translation>
    </message>
    <message>
        <source>Numero di serie: %1</source>
        <translation>Serial number: %1</translation>
    </message>
    <message>
        <source>Policy: %1</source>
        <translation>Policy: %1</translation>
    </message>
    <message>
        <source>Algoritmo di hash: %1</source>
        <translation>Hash algorithm: %1</translation>
    </message>
    <message>
        <source>Certificato qualificato</source>
        <translation>Qualified certificate</translation>
    </message>
    <message>
        <source>Titolare:</source>
        <translation>Holder:</translation>
    </message>
    <message>
        <source>Soggetto:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>Codice fiscale:</source>
        <translation>Tax code:</translation>
    </message>
    <message>
        <source>Organizzazione:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>Emesso da:</source>
        <translation>Issued by:</translation>
    </message>
    <message>
        <source>Numero di serie:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>Valido dal:</source>
        <translation>Valid from:</translation>
    </message>
    <message>
        <source>Valido fino al:</source>
        <translation>Valid until:</translation>
    </message>
    <message>
        <source>Lettura del file...</source>
        <translation>Reading the file...</translation>
    </message>
    <message>
        <source>Aggiungi firma</source>
        <translation>Add signature</translation>
    </message>
    <message>
        <source>Aggiungi controfirma</source>
        <translation>Add countersignature</translation>
    </message>
    <message>
        <source>Apri contenuto</source>
        <translation>Open content</translation>
    </message>
    <message>
        <source>Salva contenuto</source>
        <translation>Save content</translation>
    </message>
    <message>
        <source>Separa marca temporale...</source>
        <translation>Separate time stamp...</translation>
    </message>
    <message>
        <source>Aggiungi ai destinatari</source>
        <translation>Add to the recipients</translation>
    </message>
    <message>
        <source>Stampa report di verifica</source>
        <translation>Print verification report</translation>
    </message>
    <message>
        <source>Salva report di verifica...</source>
        <translation>Save verification report...</translation>
    </message>
    <message>
        <source>Visualizza firma...</source>
        <translation>Show signature...</translation>
    </message>
    <message>
        <source>Versione firmata...</source>
        <translation>Signed version...</translation>
    </message>
    <message>
        <source>Aggiungi informazioni LTV...</source>
        <translation>Add LTV information...</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Update trusted roots</source>
        <translation>Update trusted roots</translation>
    </message>
    <message>
        <source>Potrebbe essere stato pubblicato un aggiornamento dell&apos;Elenco Pubblico dei Certificatori.
Vuoi controllare?</source>
        <translation>An update of the Public List of Certifiers may have been published.
Do you want to check?</translation>
    </message>
    <message>
        <source>Il file corrispondente alla marca temporale non è stato trovato.
Si desidera selezionarlo manualmente?</source>
        <translation>The file the time stamp belongs to was not found.
Do you want to select it by hand?</translation>
    </message>
    <message>
        <source>Impossibile inizializzare l&apos;applicazione</source>
        <translation>The application could not be initialised</translation>
    </message>
    <message>
        <source>Le risorse risultano corrotte</source>
        <translation>The resources are corrupted</translation>
    </message>
    <message>
        <source>Non è stato possibile caricare il modulo di verifica</source>
        <translation>The verification module could not be loaded</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Selezione contenuto</source>
        <translation>Content selection</translation>
    </message>
    <message>
        <source>Verifica del file</source>
        <translation>File verification</translation>
    </message>
    <message>
        <source>Processo di verifica aderente alla determinazione emanata da AgID (determinazione 147/2019)</source>
        <translation>Verification process following the determination issued by AgID (determination 147/2019)</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di verifica</source>
        <translation>An error occurred during the verification</translation>
    </message>
    <message>
        <source>Livello 1</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>Livello %1 - </source>
        <translation>Level %1 - </translation>
    </message>
    <message>
        <source>Operazione completata</source>
        <translation>Operation completed</translation>
    </message>
    <message>
        <source>Selezione contenuto - %1</source>
        <translation>Content selection - %1</translation>
    </message>
    <message>
        <source>Operazione interrotta</source>
        <translation>Operation stopped</translation>
    </message>
    <message>
        <source>Tutte le firme risultano valide</source>
        <translation>Every signature is valid</translation>
    </message>
    <message>
        <source>Almeno una firma non valida</source>
        <translation>At least one signature is not valid</translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica integrità</source>
        <translation>Signature %1 of file %2: integrity check</translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica certificato</source>
        <translation>Signature %1 of file %2: certificate check</translation>
    </message>
    <message>
        <source>Firma %1 file %2: verifica stato di revoca</source>
        <translation>Signature %1 of file %2: revocation status check</translation>
    </message>
    <message>
        <source>Errore nella lettura del contenuto</source>
        <translation>Error reading the content</translation>
    </message>
    <message>
        <source>Salvataggio contenuto</source>
        <translation>Saving the content</translation>
    </message>
    <message>
        <source>Contenuto salvato correttamente</source>
        <translation>Content saved successfully</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella costruzione della revisione</source>
        <translation>An error occurred while building the revision</translation>
    </message>
    <message>
        <source>Si è verificato un errore nel salvataggio del file</source>
        <translation>An error occurred while saving the file</translation>
    </message>
    <message>
        <source>Informazione</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Il file è stato salvato correttamente</source>
        <translation>The file was saved successfully</translation>
    </message>
    <message>
        <source>Separa marca temporale</source>
        <translation>Separate time stamp</translation>
    </message>
    <message>
        <source>Seleziona il file di contenuto</source>
        <translation>Select the content file</translation>
    </message>
    <message>
        <source>Seleziona il file di marca</source>
        <translation>Select the time stamp file</translation>
    </message>
    <message>
        <source>Si è verificato un errore nel salvataggio dei file</source>
        <translation>An error occurred while saving the files</translation>
    </message>
    <message>
        <source>I file sono stati salvati correttamente</source>
        <translation>The files were saved successfully</translation>
    </message>
    <message>
        <source>Firmatario</source>
        <translation>Signer</translation>
    </message>
    <message>
        <source>Esito della verifica</source>
        <translation>Verification result</translation>
    </message>
    <message>
        <source>Non disponibile</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>Si è verificato un errore nella generazione del report</source>
        <translation>An error occurred while creating the report</translation>
    </message>
    <message>
        <source>Il report è stato salvato</source>
        <translation>The report was saved</translation>
    </message>
    <message>
        <source>Impossibile stampare il report</source>
        <translation>The report cannot be printed</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Il visualizzatore è occupato.
Attendere la conclusione dell&apos;operazione corrente e riprovare</source>
        <translation>The viewer is busy.
Wait for the current operation to end and try again</translation>
    </message>
    <message>
        <source>La firma selezionata non indica un riferimento utilizzabile dal programma di firma</source>
        <translation>The selected signature gives no reference the signing program can use</translation>
    </message>
    <message>
        <source>Aggiunta certificato</source>
        <translation>Adding the certificate</translation>
    </message>
    <message>
        <source>Certificato aggiunto correttamente</source>
        <translation>Certificate added successfully</translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;aggiunta del certificato</source>
        <translation>An error occurred while adding the certificate</translation>
    </message>
    <message>
        <source>Documento modificato dopo la marca temporale</source>
        <translation>Document changed after the time stamp</translation>
    </message>
    <message>
        <source>Documento modificato dopo la firma</source>
        <translation>Document changed after signing</translation>
    </message>
    <message>
        <source>Il documento è stato modificato dopo l&apos;ultima firma</source>
        <translation>The document was changed after the last signature</translation>
    </message>
    <message>
        <source>File non trovato</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Il file non esiste</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>File non leggibile</source>
        <translation>File not readable</translation>
    </message>
    <message>
        <source>Il file non può essere letto</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>Nessuna firma</source>
        <translation>No signature</translation>
    </message>
    <message>
        <source>Il file non contiene firme</source>
        <translation>The file contains no signatures</translation>
    </message>
    <message>
        <source>Formato non riconosciuto</source>
        <translation>Format not recognised</translation>
    </message>
    <message>
        <source>Il file non è in un formato di firma riconosciuto</source>
        <translation>The file is not in a recognised signature format</translation>
    </message>
    <message>
        <source>Certificato del firmatario</source>
        <translation>Signer&apos;s certificate</translation>
    </message>
    <message>
        <source>Controfirma</source>
        <translation>Countersignature</translation>
    </message>
    <message>
        <source>Impossibile stampare il report: pagina non visualizzabile</source>
        <translation>Cannot print the report: a page cannot be shown</translation>
    </message>
    <message>
        <source>Almeno una firma presenta un problema</source>
        <translation>At least one signature has a problem</translation>
    </message>
    <message>
        <source>Non è un file</source>
        <translation>Not a file</translation>
    </message>
    <message>
        <source>Contenuto non trovato</source>
        <translation>Content not found</translation>
    </message>
    <message>
        <source>Il file firmato dalla firma detached non è stato trovato</source>
        <translation>The file the detached signature signs was not found</translation>
    </message>
    <message>
        <source>La marca temporale copre una versione precedente del documento</source>
        <translation>The time stamp covers an earlier version of the document</translation>
    </message>
    <message>
        <source>La firma copre una versione precedente del documento</source>
        <translation>The signature covers an earlier version of the document</translation>
    </message>
    <message>
        <source>Non conforme alla normativa nazionale</source>
        <translation>Not compliant with the national rules</translation>
    </message>
    <message>
        <source>L&apos;attributo firmato signingCertificate non è presente</source>
        <translation>The signed attribute signingCertificate is missing</translation>
    </message>
    <message>
        <source>L&apos;algoritmo SHA-1 è ammesso solo per le firme precedenti al 30 giugno 2011</source>
        <translation>The SHA-1 algorithm is accepted only for signatures made before 30 June 2011</translation>
    </message>
    <message>
        <source>Non conforme alla normativa europea</source>
        <translation>Not compliant with the European rules</translation>
    </message>
    <message>
        <source>Lista dei firmatari:</source>
        <translation>List of signers:</translation>
    </message>
</context>
</TS>
