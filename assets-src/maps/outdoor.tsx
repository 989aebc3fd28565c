<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="outdoor" tilewidth="32" tileheight="32" tilecount="576" columns="16">
 <image source="outdoor.png" width="512" height="1152"/>
 <tile id="393">
  <properties>
   <property name="Flicker" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="395">
  <properties>
   <property name="Striking" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
