<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A test catalogue: proves that the tool loads the catalogue of the
     system locale from its folder and translates in the context QObject. -->
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Choose an action type:
</source>
        <translation>Aktionstyp waehlen:
</translation>
    </message>
    <message>
        <source>get boot list</source>
        <translation>Startliste ausgeben</translation>
    </message>
    <message>
        <source>rollback notification</source>
        <translation>Benachrichtigung nach dem Zuruecksetzen</translation>
    </message>
</context>
</TS>
