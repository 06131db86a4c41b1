# Writes the time `seconds` (since 1970, UTC) into `variable` in the format of
# string(TIMESTAMP), in UTC: string(TIMESTAMP) gives the time SOURCE_DATE_EPOCH names when it
# is set, so the variable is set for the call and then put back as it was.
function(tumblebet_format_time variable seconds format)
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP formatted "${format}" UTC)
  if(saved STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  endif()
  set(${variable} "${formatted}" PARENT_SCOPE)
endfunction()
