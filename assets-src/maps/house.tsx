<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="house" tilewidth="32" tileheight="32" tilecount="320" columns="16">
 <image source="house.png" width="512" height="640"/>
</tileset>
