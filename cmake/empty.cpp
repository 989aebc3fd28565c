// Keeps a library target valid while a room is still empty.
