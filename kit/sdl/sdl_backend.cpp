// The SDL backend (to be built).
