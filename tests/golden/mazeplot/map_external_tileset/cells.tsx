<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="cells" tilewidth="16" tileheight="16" tilecount="5" columns="5">
 <image source="mazeplot-cells.png" width="80" height="16"/>
 <tile id="0">
  <properties>
   <property name="kind" value=""/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="stone"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="head"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="apple"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="mine"/>
  </properties>
 </tile>
</tileset>
