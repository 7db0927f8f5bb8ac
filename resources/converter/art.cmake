# Pictures of the date converter window (aliases fixed: the about window shows the
# capsule buttons too).
velmora_picture(windows/converter_bg.png converter/converter_bg.svg 299 158)
velmora_picture(windows/converter_icon.png converter/converter_icon.svg 32 32)
foreach(look norm press hover)
  velmora_picture(windows/capsule_${look}.png converter/capsule_${look}.svg 75 25)
endforeach()
foreach(look off on hover)
  velmora_picture(windows/option_${look}.png converter/option_${look}.svg 18 19)
endforeach()
