<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="cellar" tilewidth="32" tileheight="32" tilecount="128" columns="16">
 <image source="cellar.png" width="512" height="256"/>
 <tile id="82">
  <properties>
   <property name="Striking" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="Striking" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
