# Fails when a file includes something above its floor. The floors are folders, lowest first:
#   platform/ <- base/ <- database/ <- core/ <- schema/ <- the shell and the modules
# A file may include its own floor and the ones below; base/ and database/ take only the parts of
# the platform without widgets, and no Qt Widgets. The tax-file writer (sped/writer/) stands
# apart, on QtCore alone, and any floor may use it.
# Run by the build: cmake -DRAIZ=<source> -DSAIDA=<stamp> -P tools/camadas.cmake
cmake_minimum_required(VERSION 3.25)
set(andares platform base database core schema)
set(plataforma_sem_telas "platform/comum/" "platform/sistema/" "platform/sql/dataset.h"
    "platform/sql/field.h" "platform/sql/filtro.h" "platform/sql/formatocampo.h"
    "platform/sql/tipoentrada.h")

set(erros)
foreach(andar ${andares})
  list(FIND andares ${andar} nivel)
  file(GLOB_RECURSE arquivos RELATIVE "${RAIZ}" "${RAIZ}/${andar}/*.h" "${RAIZ}/${andar}/*.cpp")
  foreach(arquivo ${arquivos})
    file(STRINGS "${RAIZ}/${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include")
    foreach(linha ${linhas})
      set(ok TRUE)
      if(linha MATCHES "<QtWidgets/" AND (andar STREQUAL "base" OR andar STREQUAL "database"))
        set(ok FALSE)
      elseif(linha MATCHES "\"([^\"/]+)/[^\"]+\"")
        set(alvo "${CMAKE_MATCH_0}")
        set(pasta "${CMAKE_MATCH_1}")
        list(FIND andares ${pasta} nivelAlvo)
        if(alvo MATCHES "^\"sped/writer/")
          # the stand-alone writer
        elseif(nivelAlvo EQUAL -1 OR nivelAlvo GREATER nivel)
          set(ok FALSE)
        elseif(pasta STREQUAL "platform" AND (andar STREQUAL "base" OR andar STREQUAL "database"))
          set(ok FALSE)
          foreach(p ${plataforma_sem_telas})
            string(FIND "${alvo}" "\"${p}" pos)
            if(pos EQUAL 0)
              set(ok TRUE)
            endif()
          endforeach()
        endif()
      endif()
      if(NOT ok)
        list(APPEND erros "${arquivo}: ${linha}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(erros)
  list(JOIN erros "\n  " texto)
  message(FATAL_ERROR "An include against the order of the floors (platform <- base <- database <- core <- schema):\n  ${texto}")
endif()
file(WRITE "${SAIDA}" "ok\n")
