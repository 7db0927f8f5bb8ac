# Pictures of the about window: the banner (only its top 72 rows show), the
# body behind the texts, and the window's icon.
include(${CMAKE_CURRENT_LIST_DIR}/lettering.cmake)
velmora_lettered_art(about/banner.png about/banner.svg 382x124)
velmora_picture(about/body.png about/body.svg 382 311)
velmora_picture(about/icon.png about/icon.svg 32 32)
