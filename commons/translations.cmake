# Translations of the library's own texts, and Qt's, into the shared resources folder.
#
# Italian is the source language. commons/i18n/commons_LANG.ts hold the library's
# texts; a program's translation file NAME_LANG.qm carries them beside its own, since
# each program loads only its own file, Qt's and the custom one.

# Cached, so the helper sees them when a program folder calls it.
set(COMMONS_TS_DIR ${CMAKE_CURRENT_LIST_DIR}/i18n CACHE INTERNAL "the library's .ts files")
set(SUITE_LANGUAGES en CACHE INTERNAL "the languages the suite is translated into")

# suite_translations(NAME <program> [TS <program .ts files...>])
# Builds Commons/NAME_LANG.qm for every language of the suite from the program's .ts
# files of that language and the library's.
function(suite_translations name)
  cmake_parse_arguments(T "" "" "TS" ${ARGN})
  set(outputs)
  foreach(lang ${SUITE_LANGUAGES})
    set(inputs ${COMMONS_TS_DIR}/commons_${lang}.ts)
    foreach(ts ${T_TS})
      if(ts MATCHES "_${lang}\\.ts$")
        list(APPEND inputs ${ts})
      endif()
    endforeach()
    set(qm ${SUITE_COMMONS}/${name}_${lang}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND Qt6::lrelease -silent ${inputs} -qm ${qm}
      DEPENDS ${inputs} VERBATIM)
    list(APPEND outputs ${qm})
  endforeach()
  # Italian is the source language: a program's NAME_it.qm carries no library texts, but
  # must exist beside NAME_en.qm, or the loader would fall back to English.
  foreach(ts ${T_TS})
    if(ts MATCHES "_it\\.ts$")
      set(qm ${SUITE_COMMONS}/${name}_it.qm)
      add_custom_command(OUTPUT ${qm}
        COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts} VERBATIM)
      list(APPEND outputs ${qm})
    endif()
  endforeach()
  add_custom_target(${name}_translations ALL DEPENDS ${outputs})
  add_dependencies(suite_commons_files ${name}_translations)
endfunction()

# The library's texts alone, as Commons/commons_LANG.qm.
suite_translations(commons)

# Refreshes commons/i18n/*.ts from the library's sources (run by hand: the
# "commons_lupdate" target); the build never rewrites them.
set(commons_ts_files)
foreach(lang ${SUITE_LANGUAGES})
  list(APPEND commons_ts_files ${COMMONS_TS_DIR}/commons_${lang}.ts)
endforeach()
set(commons_tr_sources)
foreach(layer core widgets engine certificates dialogs bridge probe)
  file(GLOB layer_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${layer}/*.h
    ${CMAKE_CURRENT_LIST_DIR}/${layer}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/${layer}/*.ui)
  list(APPEND commons_tr_sources ${layer_sources})
endforeach()
add_custom_target(commons_lupdate
  COMMAND Qt6::lupdate -silent -locations none -no-obsolete ${commons_tr_sources}
          -ts ${commons_ts_files}
  VERBATIM)

# Qt's own texts (standard buttons, dialogs) from Debian's qt6-translations-l10n.
# qt_LANG.qm only names the module files, which must lie beside it.
set(QT_TRANSLATIONS_DIR /usr/share/qt6/translations CACHE PATH "Qt's compiled translations")
set(qt_translation_outputs)
foreach(lang it en)
  foreach(module qt qtbase qtmultimedia)
    set(source ${QT_TRANSLATIONS_DIR}/${module}_${lang}.qm)
    if(EXISTS ${source})
      add_custom_command(OUTPUT ${SUITE_COMMONS}/${module}_${lang}.qm
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${SUITE_COMMONS}/${module}_${lang}.qm
        DEPENDS ${source} VERBATIM)
      list(APPEND qt_translation_outputs ${SUITE_COMMONS}/${module}_${lang}.qm)
    elseif(module STREQUAL "qt" AND lang STREQUAL "it")
      message(FATAL_ERROR "Qt's Italian translation is missing: install qt6-translations-l10n")
    endif()
  endforeach()
endforeach()
add_custom_target(suite_qt_translations ALL DEPENDS ${qt_translation_outputs})
add_dependencies(suite_commons_files suite_qt_translations)

# Every catalogue of the suite at once: "cmake --build build --target translations"
# refreshes them from the sources and lists the entries left to translate; the
# "catalogues" test fails while a text of the sources is untranslated in English or a
# catalogue keeps one the sources no longer have.
add_custom_target(translations
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/translations
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
add_test(NAME catalogues COMMAND ${CMAKE_SOURCE_DIR}/scripts/translations --check)
