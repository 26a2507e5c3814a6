# The signing program: its classes as the library signlib, sign.exe on a thin main, its
# pictures and style sheets and its translations in the shared folder.
suite_program_folder(signlib PROGRAM sign_program NAME sign
  LINKS commons signpdfwidget Qt6::Widgets RCC sign sign.qrc
  PIXELS res/logo.png res/watermark.png TRANSLATIONS sign
  CATALOGUES ${SIGNPDF_CATALOGUES}
  LUPDATE i18n/sign_en.ts i18n/sign_it.ts)
add_dependencies(sign_program brackwen_tool)

include(${CMAKE_CURRENT_LIST_DIR}/tests/tests.cmake)
