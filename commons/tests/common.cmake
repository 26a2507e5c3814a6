# Tests of the common library's services: files and processes, file links, language,
# scrambler, time-stamp services and their dialog, local sockets and the single instance,
# tab titles that fit, path fields.
suite_test(tst_utils SOURCES tst_utils.cpp selfprobe.h LIBRARIES commons)
suite_test(tst_simplecrypt SOURCES tst_simplecrypt.cpp selfprobe.h LIBRARIES commons)
suite_test(tst_tsautils SOURCES tst_tsautils.cpp LIBRARIES commons)
suite_test(tst_messagetable SOURCES tst_messagetable.cpp LIBRARIES commons_core)
suite_test(tst_configuretimestampdlg SOURCES tst_configuretimestampdlg.cpp LIBRARIES commons)
suite_test(tst_fileopener SOURCES tst_fileopener.cpp selfprobe.h LIBRARIES commons)

# A custom translation to install over the program's: built from a fixture.
set(custom_qm ${CMAKE_CURRENT_BINARY_DIR}/custom_en.qm)
add_custom_command(OUTPUT ${custom_qm}
  COMMAND Qt6::lrelease -silent ${CMAKE_CURRENT_LIST_DIR}/i18n/custom_en.ts -qm ${custom_qm}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/i18n/custom_en.ts VERBATIM)
add_custom_target(tst_translation_fixture DEPENDS ${custom_qm})
suite_test(tst_translation SOURCES tst_translation.cpp selfprobe.h styles/styles.qrc LIBRARIES commons
  ENVIRONMENT "CUSTOM_QM=${custom_qm}")
add_dependencies(tst_translation tst_translation_fixture)
# The single instance reached from outside through Qt's own local socket as well.
suite_test(tst_singleapplication SOURCES tst_singleapplication.cpp LIBRARIES commons Qt6::Network)
suite_test(tst_localsockets SOURCES tst_localsockets.cpp LIBRARIES commons_core)
suite_test(tst_filecheck SOURCES tst_filecheck.cpp LIBRARIES commons)
suite_test(tst_tabfit SOURCES tst_tabfit.cpp LIBRARIES commons)
suite_test(tst_resourcepixmap SOURCES tst_resourcepixmap.cpp LIBRARIES commons)
# Builds its own resource collections of companions with rcc.
suite_test(tst_resourcepixmapfile SOURCES tst_resourcepixmapfile.cpp LIBRARIES commons)
target_compile_definitions(tst_resourcepixmapfile PRIVATE RCC_TOOL="$<TARGET_FILE:Qt6::rcc>")
suite_test(tst_pluginfreestyle SOURCES tst_pluginfreestyle.cpp LIBRARIES commons)
suite_test(tst_pathfield SOURCES tst_pathfield.cpp LIBRARIES commons)
