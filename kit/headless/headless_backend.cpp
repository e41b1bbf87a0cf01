// The headless backend (to be built).
