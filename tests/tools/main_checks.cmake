# Discovery: the version from the build, help with examples and exit statuses.
vz_inspector_expect(version STATUS 0 OUT "^vzdecode ${PROJECT_VERSION}\n$" ARGS --version)
vz_inspector_expect(help STATUS 0 OUT "Examples:\n  vzdecode array .*Exit status:\n  0  done.*  4  the inspector itself failed"
  ARGS --help)
vz_inspector_expect(help_of_view STATUS 0 OUT "Example:\n  vzdecode pd pd_info.bin\n" ARGS pd --help)
