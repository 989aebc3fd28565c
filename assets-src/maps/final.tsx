<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="final" tilewidth="32" tileheight="32" tilecount="640" columns="16">
 <image source="final.png" width="512" height="1280"/>
</tileset>
