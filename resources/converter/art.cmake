# Pictures of the date converter window (aliases fixed: the about window shows the
# capsule buttons too).
velmora_art(windows/converter_bg.png picture converter/converter_bg.svg 299x158)
velmora_art(windows/converter_icon.png picture converter/converter_icon.svg 32x32)
foreach(look norm press hover)
  velmora_art(windows/capsule_${look}.png picture converter/capsule_${look}.svg 75x25)
endforeach()
foreach(look off on hover)
  velmora_art(windows/option_${look}.png picture converter/option_${look}.svg 18x19)
endforeach()
