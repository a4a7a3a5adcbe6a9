<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A stand-in for the system's own Qt translation (Debian 12 ships none in Vietnamese): the test
     that Qt's standard texts are looked up beside the program's loads it from a folder of its own. -->
<TS version="2.1" language="vi_VN">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
</context>
</TS>
