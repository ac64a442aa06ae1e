// Enumeration names are read and written by the general codec (engine/core/EnumNames.h); this
// source stays empty until the folder's source list is taken from the files on disk.
