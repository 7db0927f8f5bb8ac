# The language guide's four steps: drawings of a Linux desktop with the
# Persian instructions lettered in at build time, because the guide is shown
# exactly where Persian text cannot be drawn.
include(${CMAKE_CURRENT_LIST_DIR}/../about/lettering.cmake)
velmora_lettered_art(langguide/step1.png langguide/step1.svg 390x330)
velmora_lettered_art(langguide/step2.png langguide/step2.svg 390x260)
velmora_lettered_art(langguide/step3.png langguide/step3.svg 400x440)
velmora_lettered_art(langguide/step4.png langguide/step4.svg 400x400)
