# Runs xgettext over every C++ source of the program (not the tests, benchmarks or fuzz
# targets), the Portuguese texts as the source strings:
# cmake -DXGETTEXT=... -DFONTES=<source folder> -DSAIDA=<file.pot> -P ExtrairTextos.cmake
set(pastas engine platform pdf puzzles booklet app)
set(fontes)
foreach(pasta IN LISTS pastas)
  file(GLOB_RECURSE achados RELATIVE ${FONTES} ${FONTES}/${pasta}/*.cpp ${FONTES}/${pasta}/*.h)
  list(APPEND fontes ${achados})
endforeach()
list(SORT fontes)
execute_process(
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrN:1,2 --keyword=TrDepois
          --add-comments=Tradutores: --sort-by-file --package-name=sudoku-cadernos -o ${SAIDA} ${fontes}
  WORKING_DIRECTORY ${FONTES}
  RESULT_VARIABLE resultado
  # Its warnings that source strings aren't ASCII say what we chose: Portuguese is the source.
  ERROR_VARIABLE avisos)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "xgettext falhou (${resultado}):\n${avisos}")
endif()
