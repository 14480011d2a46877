# Fails when a source file includes above its floor: engine <- core <- {turn, events, minigames,
# frontend, appointment} <- app. Only engine/ may include SDL, OpenAL, SQLite, fontconfig or Emscripten headers;
# core/ sees the engine and itself; a subsystem sees the engine, core/ and itself, plus the few parts
# of a sibling listed below; app/ sees everything. Tests and benchmarks are not checked.

set(SUBSYSTEMS turn events minigames frontend appointment)

# The sideways includes that are right, as "FOLDER|INCLUDED PATH PREFIX": each is a part of a sibling
# that the including subsystem is built on, never the other way round (see docs/architecture.md).
set(ALLOWED_SIDEWAYS
    # Events, the quiz, downfall and hearings hand their results to the statistic bars' own
    # operations and read the statistics by bar number.
    "events|turn/stats/"
    # The resurrection after a downfall is paid with the same rewarded video and key count as the bonuses.
    "events|turn/bonuses/rewarded.hpp"
    # The hearings and the appointment end with the minigame frame's closing banner, its music and
    # its table (the cleared-leader test, one-shot sounds).
    "events|minigames/frame/"
    "appointment|minigames/frame/"
    # The appointment's O/X choice changes a statistic by bar number, as the hearings' verdict does.
    "appointment|turn/stats/statistics.hpp")

function(check_file f dir allowed_prefixes)
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](SDL|AL/|sqlite3|fontconfig|emscripten)")
      if(NOT dir STREQUAL "engine")
        message(SEND_ERROR "${f} includes a platform header: ${line}")
      endif()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/([^\"]*)\"")
      continue()
    endif()
    set(target_dir ${CMAKE_MATCH_1})
    set(path "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    # Only includes of the game's own folders are judged; anything else is a library header.
    if(NOT target_dir MATCHES "^(engine|core|turn|events|minigames|frontend|appointment|app)$")
      continue()
    endif()
    set(ok FALSE)
    foreach(prefix ${allowed_prefixes})
      string(LENGTH "${prefix}" n)
      string(SUBSTRING "${path}" 0 ${n} head)
      if(head STREQUAL prefix)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      message(SEND_ERROR "${f} (in ${dir}/) includes ${path}, which is above or beside its floor")
    endif()
  endforeach()
endfunction()

foreach(dir engine core ${SUBSYSTEMS} app)
  if(dir STREQUAL "engine")
    set(allowed "engine/")
  elseif(dir STREQUAL "core")
    set(allowed "engine/" "core/")
  elseif(dir STREQUAL "app")
    set(allowed "engine/" "core/" "turn/" "events/" "minigames/" "frontend/" "appointment/" "app/")
  else()
    set(allowed "engine/" "core/" "${dir}/")
    foreach(entry ${ALLOWED_SIDEWAYS})
      string(REPLACE "|" ";" pair "${entry}")
      list(GET pair 0 from)
      list(GET pair 1 prefix)
      if(from STREQUAL dir)
        list(APPEND allowed "${prefix}")
      endif()
    endforeach()
  endif()
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.h)
  foreach(f ${files})
    check_file(${f} ${dir} "${allowed}")
  endforeach()
endforeach()
