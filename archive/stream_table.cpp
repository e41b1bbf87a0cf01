// The stream table (to be built).
