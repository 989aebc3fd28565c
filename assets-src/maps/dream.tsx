<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="dream" tilewidth="32" tileheight="32" tilecount="384" columns="16">
 <image source="dream.png" width="512" height="768"/>
 <tile id="45">
  <properties>
   <property name="Flicker" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="Flicker" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
